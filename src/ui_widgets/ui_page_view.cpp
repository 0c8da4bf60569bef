/*
 * Lays pages side by side in a scroll view's content and steers its normalised position to one of
 * them. InitPage sizes the content, fills it and computes posList, which page turns and drag ends
 * later read. Page requests run through PageToRoutine, which waits for that setup. GlideTo only
 * records a target and restarts the clock; OnUpdate then does the moving, unless a drag holds it
 * off. Page index and dot row are updated when the target is chosen, not on arrival.
 */
#include "ui_widgets/ui_page_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "ui_widgets/ui_base_tab.h"

using reef::Node;

float UIPageView::PageWidth() const {
    const reef::RectLayout* r = reef::RectLayout::Of(GetNode());
    return r ? r->Width() : 0;
}

float UIPageView::Position() const {
    const reef::ScrollView* s = rect.Get();
    return s ? s->HorizontalNormalizedPosition() : 0;
}

void UIPageView::SetPosition(float p) {
    if (reef::ScrollView* s = rect.Get()) {
        s->StopMovement();  // the page view steers; no inertia of its own
        s->SetHorizontalNormalizedPosition(p);
    }
}

// Restarting the clock gives a glide redirected midway the full 1 / smooting seconds, starting
// from wherever the view is now.
void UIPageView::GlideTo(float target) {
    targethorizontal = target;
    startTime = 0;
    stopMove = false;
    isDrag = false;
}

void UIPageView::InitPage(int pageIndex, int pageMax) {
    if (pageMax != 0) cellTemplateFillCount = pageMax;
    const int n = cellTemplateFillCount;
    rect = GetComponent<reef::ScrollView>();
    const reef::RectLayout* self = reef::RectLayout::Of(GetNode());
    const float w = self ? self->Width() : 0, h = self ? self->Height() : 0;
    // The content takes its size before the pages are placed in it: a page anchored to the
    // content's centre would otherwise move with that centre at the next layout pass.
    if (reef::RectLayout* c = content.Get()) c->SetSize({w * static_cast<float>(n), h});
    FillCell();
    const float span = w * static_cast<float>(n) - w;
    const float divisor = span == 0 ? 0.1f : span;
    posList.clear();
    for (int i = 0; i < n; ++i) posList.push_back(w * static_cast<float>(i) / divisor);
    InitPageHandle(n);
    // posList has to be filled by now, since the routine checks the index against it.
    StartRoutine(PageToRoutine(pageIndex, true));
    _isInitFinished = true;
}

void UIPageView::FillCell() {
    reef::RectLayout* c = content.Get();
    if (!c) return;
    Node* holder = c->GetNode();
    const int d = cellTemplateFillCount - holder->ChildCount();
    if (d > 0) {
        if (Node* tmpl = cellTemplate.Get()) {
            for (int i = 0; i < d; ++i) {
                Node* copy = Node::Instantiate(*tmpl, holder);
                copy->SetLocalScale(tmpl->LocalScale());
                copy->SetLocalPosition(tmpl->LocalPosition());
                copy->SetActive(true);
            }
        }
    } else if (d < 0) {
        for (int i = cellTemplateFillCount; i < holder->ChildCount(); ++i)
            Node::Destroy(holder->Child(i));
    }
    // Pages centre in their slots of the content, whose left edge is where they start.
    const float w = PageWidth();
    const reef::Rect local = c->LocalRect();
    for (int i = 0; i < holder->ChildCount(); ++i) {
        Node* page = holder->Child(i);
        // Up to date with the content first, so the position set here is the one kept.
        if (const reef::RectLayout* r = reef::RectLayout::Of(page)) r->Sync();
        reef::Vec3 p = page->LocalPosition();
        // With a left edge of -600 and a width of 400, three pages land at -400, 0 and 400.
        p.x = local.x + w * (static_cast<float>(page->SiblingIndex()) + 0.5f);
        page->SetLocalPosition(p);
    }
}

void UIPageView::PageTo(int index, bool noEffect) { StartRoutine(PageToRoutine(index, noEffect)); }

reef::Routine UIPageView::PageToRoutine(int index, bool noEffect) {
    if (!_isInitFinished) {
        reef::WaitUntil ready([this] { return _isInitFinished; });
        co_await std::move(ready);
    }
    // Checked after the wait because posList is empty until the first InitPage.
    if (index < 0 || index >= static_cast<int>(posList.size())) co_return;
    if (noEffect)
        SetPosition(posList[index]);
    else
        GlideTo(posList[index]);
    SetPageIndex(index);
    GetIndex(index);
}

void UIPageView::SetPageIndex(int index) {
    if (index == currentPageIndex) return;
    // Stored before the callback, so a listener calling page() gets the new index.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void UIPageView::InitPageHandle(int childCount) {
    UIPageHandle* h = mPageHandle.Get();
    if (!h) return;
    h->Init(0, childCount);
    h->onTabChange.Bind(this, &UIPageView::OnPageValueChange);
}

void UIPageView::GetIndex(int index) {
    // Selecting a dot can come back through OnPageValueChange and PageTo; ToggleTab ignoring the
    // current dot ends that circle.
    if (UIPageHandle* h = mPageHandle.Get()) h->ToggleTab(index);
}

void UIPageView::OnStart() {
    if (!manualInit) InitPage(0, 0);
}

void UIPageView::OnUpdate() {
    if (isDrag || stopMove) return;
    startTime += reef::Time::DeltaTime();
    const float t = startTime * smooting;
    const float p = Position();
    // The share applies to the remaining gap and grows with time: at smooting 4 it is half after
    // 0.125 s and all of it at 0.25 s, which lands on the target.
    SetPosition(p + (targethorizontal - p) * std::clamp(t, 0.0f, 1.0f));
    if (t >= 1) stopMove = true;
}

void UIPageView::OnBeginDrag(const reef::PointerEvent&) {
    if (!_isInitFinished) return;
    isDrag = true;
    startDragHorizontal = Position();
}

void UIPageView::OnEndDrag(const reef::PointerEvent&) {
    if (!_isInitFinished || posList.empty()) return;
    const float raw = Position();
    const float p = std::clamp(raw, 0.0f, 1.0f);
    const float delta = raw - startDragHorizontal;
    const float share = 1.0f / static_cast<float>(posList.size());
    int bias = 0;
    // With four pages a share is 0.25, so at sensitivity 0.15 a drag between 0.0375 and 0.125 adds
    // a page. From 0.333 to 0.433 the nearest is still page 1, and the bias makes it 2.
    if (std::fabs(delta) / share > sensitivity && std::fabs(delta) < share * 0.5f)
        bias = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i)
        if (std::fabs(posList[i] - p) < std::fabs(posList[nearest] - p)) nearest = i;
    const int index = std::clamp(nearest + bias, 0, static_cast<int>(posList.size()) - 1);
    SetPageIndex(index);
    GetIndex(index);
    // Needed even if the page stays the same: the two calls above then change nothing, while this
    // clears isDrag and draws the view back into place.
    GlideTo(posList[index]);
}
