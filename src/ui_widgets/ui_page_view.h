// A paged carousel over a horizontal scroll view: the content holds `cellTemplateFillCount`
// copies of a page template laid one view-width apart; after a drag the view glides to the
// nearest page, and a short quick drag (more than `sensitivity` of a page, less than half
// of one) turns one page in its direction. An optional UIPageHandle shows and picks pages.
//
// Put it on the node with the ScrollView; that node's rectangle is the page size.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/pointer_event.h"

namespace reef {
class Node;
class ScrollView;
class RectLayout;
}  // namespace reef
class UIPageHandle;

class UIPageView : public reef::Component, public reef::IBeginDragHandler, public reef::IEndDragHandler {
    REEF_COMPONENT(UIPageView)
  public:
    reef::Handle<reef::ScrollView> rect;  // this node's scroll view, fetched by InitPage
    float targethorizontal = 0;           // normalised position of the glide's end
    bool isDrag = false;
    std::vector<float> posList;  // normalised position of each page
    int32_t currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    reef::Handle<reef::RectLayout> content;  // holds the pages
    bool stopMove = true;                    // no glide under way
    float smooting = 4;                      // a glide takes 1 / smooting seconds
    float sensitivity = 0.15f;               // flick threshold, in pages
    float startTime = 0;
    bool _isInitFinished = false;
    bool manualInit = false;  // no InitPage(0, 0) when first run
    reef::Handle<reef::Node> cellTemplate;
    int32_t cellTemplateFillCount = 0;
    float startDragHorizontal = 0;
    reef::Handle<UIPageHandle> mPageHandle;

    // Lays `pageMax` pages out (the fill count when 0) and shows `page` at once.
    void InitPage(int page, int pageMax);
    // Makes the content hold exactly cellTemplateFillCount pages, each centred in its slot.
    void FillCell();
    // Glides (or, with noEffect, jumps) to a page once laid out; out of range: nothing.
    void PageTo(int index) { PageTo(index, false); }
    void PageTo(int index, bool noEffect);
    int page() const { return currentPageIndex < 0 ? 0 : currentPageIndex; }
    void SetPageIndex(int index);
    void InitPageHandle(int childCount);
    // A dot was tapped: glide there.
    void OnPageValueChange(int index) { PageTo(index); }
    // Selects the dot of a page.
    void GetIndex(int index);

    void OnStart() override;
    void OnUpdate() override;
    void OnBeginDrag(const reef::PointerEvent& e) override;
    void OnEndDrag(const reef::PointerEvent& e) override;
    void DeclareRefs(reef::RefVisitor& v) override { v(reef::Optional(rect), content, cellTemplate, mPageHandle); }

  private:
    reef::Routine PageToRoutine(int index, bool noEffect);
    float Position() const;
    void SetPosition(float p);
    void GlideTo(float target);
    float PageWidth() const;
};
