/*
 * Destroys, finds and reorders the children of a node; a null node is accepted and gives no action
 * or a null result. Sorting compares names first by a key that ignores case, then by case alone
 * for names otherwise equal.
 */
#include "core_utils/tranform_extend.h"

#include <algorithm>
#include <vector>

namespace BrinUtils {
namespace {

// Primary sort key of a byte: punctuation and spaces, then digits, then letters without
// case, then everything beyond ASCII (UTF-8 bytes keep code point order).
int PrimaryKey(unsigned char c) {
    // The key ranges do not overlap, so the kind of character decides first: '9' gives 0x239,
    // while 'B' and 'b' both give 0x362.
    if (c >= 'a' && c <= 'z') return 0x300 + c;
    if (c >= 'A' && c <= 'Z') return 0x300 + (c + 32);
    if (c >= '0' && c <= '9') return 0x200 + c;
    if (c < 0x80) return 0x100 + c;
    return 0x400 + c;
}

}  // namespace

int TranformExtend::CompareNames(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ka = PrimaryKey(a[i]), kb = PrimaryKey(b[i]);
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    // Length is compared before case, so "AB" precedes "abc" although lower case otherwise goes
    // first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Same letters: the first difference of case decides, lower case first.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;
    return 0;
}

void TranformExtend::DestroyChildren(reef::Node* transform) {
    if (!transform) return;
    for (int i = 0; i < transform->ChildCount(); ++i) reef::Node::Destroy(transform->Child(i));
}

void TranformExtend::DestroyChildrenImmediate(reef::Node* transform) {
    if (!transform) return;
    // The count is read again before each step, which keeps the index valid if destroying one
    // child also removed others.
    for (int i = transform->ChildCount(); i-- > 0;)
        if (i < transform->ChildCount()) reef::Node::DestroyImmediate(transform->Child(i));
}

reef::Node* TranformExtend::GetFirstChild(const reef::Node* transform) {
    return transform && transform->ChildCount() > 0 ? transform->Child(0) : nullptr;
}

reef::Node* TranformExtend::GetLastChild(const reef::Node* transform) {
    return transform && transform->ChildCount() > 0 ? transform->Child(transform->ChildCount() - 1)
                                                    : nullptr;
}

void TranformExtend::SortChildrenByName(reef::Node* transform, bool reverse) {
    if (!transform) return;
    std::vector<reef::Node*> children;
    // Copied first, because SetSiblingIndex changes the order being read.
    for (int i = 0; i < transform->ChildCount(); ++i) children.push_back(transform->Child(i));
    std::stable_sort(children.begin(), children.end(), [reverse](reef::Node* x, reef::Node* y) {
        int c = CompareNames(x->Name(), y->Name());
        // Turning the test around, rather than the sorted list, keeps equal names in their present
        // order in both directions.
        return reverse ? c > 0 : c < 0;
    });
    for (int i = 0; i < static_cast<int>(children.size()); ++i) children[i]->SetSiblingIndex(i);
}

}  // namespace BrinUtils
