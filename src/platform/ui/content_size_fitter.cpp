/*
 * Copies the preferred size of the node's content to its rectangle, on the axes set to
 * PreferredSize.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/core/node.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

namespace reef {

void ContentSizeFitter::Apply() {
    Node* n = GetNode();
    RectLayout* r = n ? RectLayout::Of(n) : nullptr;
    if (!r) return;
    Vec2 want;
    if (auto* g = n->GetComponent<LayoutGroup>())
        want = g->PreferredSize();
    else if (auto* t = n->GetComponent<TextLabel>())
        want = t->PreferredSize();
    else
        return;
    // Starting from the current size leaves an unconstrained axis as it is.
    Vec2 size = r->Size();
    if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
    if (verticalFit == FitMode::PreferredSize) size.y = want.y;
    // Skips the write when the size already fits.
    if (size != r->Size()) r->SetSize(size);
}

}  // namespace reef
