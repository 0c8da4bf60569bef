/*
 * Works out where a tween starts and ends, then writes its eased progress to a node or a value
 * callback. CaptureStart has to run first: it fills a and b in the record, or the points and
 * lengths of a path, and ApplyProgress computes each step from these without changing them.
 * Intervals and sequences pass through both functions untouched, having no value of their own.
 */
#include "platform/tween/tween_apply.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween/tween_path.h"
#include "platform/tween/tween_shapes.h"

namespace reef::tween_detail {
namespace {

Vec3 ToVec(const double* v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}
void FromVec(Vec3 v, double* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Exactly `b` at the end, so tweens land on their target without rounding drift.
double Mix(double a, double b, float e) { return e == 1.0f ? b : a + (b - a) * e; }

Vec3 ReadProperty(const Node& n, Property p) {
    switch (p) {
        case Property::WorldPosition:
            return n.Position();
        case Property::LocalPosition:
            return n.LocalPosition();
        case Property::LocalScale:
            return n.LocalScale();
        case Property::WorldEuler:
            return n.Euler();
        case Property::LocalEuler:
            return n.LocalEuler();
    }
    return {};
}

// Writes the masked axes of `v`, keeping the others as they are now.
void WriteProperty(Node& n, Property p, Vec3 v, uint8_t axes) {
    // Bits 1, 2 and 4 stand for x, y and z, so 7 means all three and needs no read. With axes = 1
    // only x is written, and y and z keep whatever another tween may have set meanwhile.
    if (axes != 7) {
        Vec3 cur = ReadProperty(n, p);
        if (!(axes & 1)) v.x = cur.x;
        if (!(axes & 2)) v.y = cur.y;
        if (!(axes & 4)) v.z = cur.z;
    }
    switch (p) {
        case Property::WorldPosition:
            n.SetPosition(v);
            break;
        case Property::LocalPosition:
            n.SetLocalPosition(v);
            break;
        case Property::LocalScale:
            n.SetLocalScale(v);
            break;
        case Property::WorldEuler:
            n.SetEuler(v);
            break;
        case Property::LocalEuler:
            n.SetLocalEuler(v);
            break;
    }
}

// Signed angle difference folded into (-180, 180].
double ShortAngle(double d) {
    // fmod keeps the sign and leaves less than a full turn either way, so one correction is
    // enough: 350 becomes -10, and -180 becomes 180.
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void CapturePath(Record& r, Node& node) {
    Vec3 start = r.more->path.space == PathSpace::World ? node.Position() : node.LocalPosition();
    // The waypoints were stored in `points` at creation; put the start point in front.
    r.more->points.insert(r.more->points.begin(), start);
    if (r.more->path.relative)
        for (size_t i = 1; i < r.more->points.size(); ++i) r.more->points[i] += start;
    // A first waypoint on the start point would make an empty segment.
    if (r.more->points.size() > 1 && NearlyEqual(r.more->points[1], start))
        r.more->points.erase(r.more->points.begin() + 1);
    // Measured last, because the inserted start, the relative shift and the dropped duplicate all
    // change the segments that the lengths describe.
    BuildPathLengths(r.more->points, r.more->path, r.more->lengths);
}

}  // namespace

// Fixes a and b from the current state. Only the Value kind can do this without a node; for the
// other kinds a null node leaves the record as it was.
void CaptureStart(Record& r, Node* node) {
    const int n = r.kind == Kind::Value ? r.valueCount : 3;
    switch (r.kind) {
        case Kind::Interval:
        case Kind::Sequence:
            return;
        case Kind::Value:
            if (r.more->read) r.more->read(r.a);
            break;
        case Kind::Vector:
        case Kind::Jump:
        case Kind::Punch:
        case Kind::Shake:
            if (!node) return;
            FromVec(ReadProperty(*node, r.property), r.a);
            break;
        case Kind::Path:
            if (node) CapturePath(r, *node);
            return;
    }
    // These two swing around the start, and ApplyProgress builds them from a and the given
    // strength. Returning here also skips the relative, from and rotation steps.
    if (r.kind == Kind::Punch || r.kind == Kind::Shake) {
        std::copy(r.a, r.a + 4, r.b);
        return;
    }
    // With a start of 10 and a given 5, the end is 15 when relative and 5 otherwise. An axis
    // outside the mask ends where it starts, so it adds no distance; the mask counts for the
    // Vector kind only.
    for (int i = 0; i < n; ++i) {
        bool driven = r.kind != Kind::Vector || (r.axes & (1 << i));
        if (!driven)
            r.b[i] = r.a[i];
        else if (r.relative)
            r.b[i] = r.a[i] + r.more->given[i];
        else
            r.b[i] = r.more->given[i];
    }
    // Swapping after the end is known covers both modes: for a start of 10 and a given 5, the
    // tween runs from 5 to 10, or from 15 to 10 when relative.
    if (r.from) {
        // From the given value (an offset when relative) to the value found now.
        for (int i = 0; i < n; ++i) std::swap(r.a[i], r.b[i]);
        if (node) WriteProperty(*node, r.property, ToVec(r.a), r.axes);
    }
    // Has to follow the swap, as it measures the end from the final start. Going from 350 to 10,
    // the difference of -340 folds to 20 and the end becomes 370, a short turn forward. Relative
    // turns are left alone, since folding would reduce a 720 degree spin to nothing.
    bool rotation = r.property == Property::WorldEuler || r.property == Property::LocalEuler;
    if (r.kind == Kind::Vector && rotation && !r.relative && r.rotateMode == RotateMode::Shortest)
        for (int i = 0; i < 3; ++i) r.b[i] = r.a[i] + ShortAngle(r.b[i] - r.a[i]);
}

// e may lie outside 0…1 for curves that overshoot. loopOffset adds whole start-to-end distances
// for the Value, Vector and Jump kinds: from 0 to 10 with e = 0.5 and loopOffset = 2 gives 5 + 20
// = 25. backwards matters only to a path that turns its node.
void ApplyProgress(Record& r, float e, int loopOffset, bool backwards, Node* node) {
    double v[4];
    switch (r.kind) {
        case Kind::Interval:
        case Kind::Sequence:
            return;
        case Kind::Value: {
            if (loopOffset == 0)
                for (int i = 0; i < r.valueCount; ++i) v[i] = Mix(r.a[i], r.b[i], e);
            else
                for (int i = 0; i < r.valueCount; ++i)
                    v[i] = Mix(r.a[i], r.b[i], e) + (r.b[i] - r.a[i]) * loopOffset;
            if (r.write) r.write(v);
            return;
        }
        default:
            break;
    }
    // Value tweens have returned by now, so they run without a node; everything below writes to
    // one.
    if (!node) return;
    Vec3 start = ToVec(r.a), given = ToVec(r.more->given);
    switch (r.kind) {
        case Kind::Vector:
            for (int i = 0; i < 3; ++i)
                v[i] = Mix(r.a[i], r.b[i], e) + (r.b[i] - r.a[i]) * loopOffset;
            WriteProperty(*node, r.property, ToVec(v), r.axes);
            break;
        case Kind::Jump: {
            for (int i = 0; i < 3; ++i)
                v[i] = Mix(r.a[i], r.b[i], e) + (r.b[i] - r.a[i]) * loopOffset;
            Vec3 p = ToVec(v);
            // The arc is added on top of the straight line from start to end, so only the height
            // differs from a plain move.
            p.y += r.more->power * JumpArc(e, r.more->count);
            WriteProperty(*node, r.property, p, 7);
            break;
        }
        case Kind::Punch: {
            float w = PunchWave(e, r.more->power, r.more->elasticity);
            // With a start of 1, a given 0.5 and w = -0.4 the result is 0.8. At w = 0 the captured
            // start is written back as it is.
            WriteProperty(*node, r.property, w == 0 ? start : start + given * w, 7);
            break;
        }
        case Kind::Shake: {
            Vec3 off =
                ShakeOffset(e, r.more->count, given, r.more->randomness, r.fadeOut, r.more->seed);
            Vec3 p = start;
            // A zero offset skips the rounding, so a start of 2.3 is restored as 2.3 even when
            // snapping. Otherwise the sum is rounded, not the offset: 2.3 + 0.4 gives 3.
            if (off != Vec3{}) {
                p = start + off;
                if (r.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            }
            WriteProperty(*node, r.property, p, 7);
            break;
        }
        case Kind::Path: {
            Vec3 dir;
            Vec3 p = PathPointAt(r.more->points, r.more->lengths, r.more->path, e,
                                 r.more->path.facePath ? &dir : nullptr);
            if (r.more->path.space == PathSpace::World)
                node->SetPosition(p);
            else
                node->SetLocalPosition(p);
            // A direction without x or y has no angle in the plane, so the node keeps its last
            // rotation.
            if (r.more->path.facePath && (dir.x != 0 || dir.y != 0)) {
                // Travelling the path in reverse flips the direction, so the node faces the way it
                // moves.
                if (backwards) dir = -dir;
                Vec3 euler = node->LocalEuler();
                // Only z is replaced. A direction of (0, 1) gives 90 degrees, plus facingOffset.
                euler.z = std::atan2(dir.y, dir.x) * kRad2Deg + r.more->path.facingOffset;
                node->SetLocalEuler(euler);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace reef::tween_detail
