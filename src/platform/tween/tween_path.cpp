/*
 * Turns a list of waypoints into a curve and finds the point at a given share of its length.
 * BuildPathLengths samples the segments and stores the running distance; PathPointAt searches that
 * table to convert a distance back into a segment and a parameter within it. Both must be given
 * the same points and options, because the table index encodes segment and sample.
 */
#include "platform/tween/tween_path.h"

#include <algorithm>

namespace reef::tween_detail {
namespace {

int SegmentCount(const std::vector<Vec3>& p, bool closed) {
    int n = static_cast<int>(p.size());
    if (n < 2) return 0;
    // A closed path has an extra segment from the last point back to the first: four points give 4
    // segments closed and 3 open.
    return closed ? n : n - 1;
}

int SamplesPerSegment(const PathOptions& o) {
    // Distance grows evenly along a straight segment, so its two ends are enough.
    return o.kind == PathKind::Linear ? 1 : std::max(1, o.resolution);
}

// Point i of the path; past either end of an open path the end segment is mirrored so
// the curve leaves and reaches its ends straight.
Vec3 ControlPoint(const std::vector<Vec3>& p, int i, bool closed) {
    int n = static_cast<int>(p.size());
    // The remainder of a negative number is negative in C++, hence the second wrap: with n = 4, i
    // = -1 gives -1, then 3.
    if (closed) return p[((i % n) + n) % n];
    // Needs at least two points, which holds because callers stop when SegmentCount is 0.
    if (i < 0) return p[0] * 2 - p[1];
    if (i >= n) return p[n - 1] * 2 - p[n - 2];
    return p[i];
}

Vec3 SegmentPoint(const std::vector<Vec3>& p, const PathOptions& o, int seg, float u) {
    Vec3 p1 = ControlPoint(p, seg, o.closed), p2 = ControlPoint(p, seg + 1, o.closed);
    if (o.kind == PathKind::Linear) return Lerp(p1, p2, u);
    Vec3 p0 = ControlPoint(p, seg - 1, o.closed), p3 = ControlPoint(p, seg + 2, o.closed);
    float u2 = u * u, u3 = u2 * u;
    // The Catmull-Rom cubic: at u = 0 the terms reduce to p1 and at u = 1 to p2, so neighbouring
    // segments meet at the waypoints.
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

}  // namespace

void BuildPathLengths(const std::vector<Vec3>& points, const PathOptions& o,
                      std::vector<float>& lengths) {
    lengths.clear();
    // The leading 0 gives the table segments × samples + 1 entries, with entry k belonging to
    // segment k / sps.
    lengths.push_back(0);
    int segs = SegmentCount(points, o.closed);
    int sps = SamplesPerSegment(o);
    float total = 0;
    Vec3 prev = points.empty() ? Vec3{} : points[0];
    for (int s = 0; s < segs; ++s)
        for (int k = 1; k <= sps; ++k) {
            Vec3 q = SegmentPoint(points, o, s, static_cast<float>(k) / static_cast<float>(sps));
            total += Distance(prev, q);
            lengths.push_back(total);
            prev = q;
        }
}

Vec3 PathPointAt(const std::vector<Vec3>& points, const std::vector<float>& lengths,
                 const PathOptions& o, float t, Vec3* direction) {
    int segs = SegmentCount(points, o.closed);
    if (direction) *direction = {};
    if (segs == 0) return points.empty() ? Vec3{} : points[0];
    int sps = SamplesPerSegment(o);
    int seg;
    float u;
    if (t <= 0) {
        seg = 0;
        u = 0;
    } else if (t >= 1) {
        seg = segs - 1;
        u = 1;
    } else {
        float d = t * lengths.back();
        // Finds the first entry beyond d and steps back one, giving the last sample at or before
        // d. The clamp keeps k + 1 inside the table, which matters when all points coincide and
        // the search runs off the end.
        auto it = std::upper_bound(lengths.begin(), lengths.end(), d);
        int k = std::clamp(static_cast<int>(it - lengths.begin()) - 1, 0,
                           static_cast<int>(lengths.size()) - 2);
        float span = lengths[k + 1] - lengths[k];
        // Coinciding samples have no span, and dividing by it would give NaN.
        float f = span > 0 ? (d - lengths[k]) / span : 0;
        seg = k / sps;
        // With 10 samples per segment, k = 23 and f = 0.5 give segment 2 and u = 0.35.
        u = (static_cast<float>(k % sps) + f) / static_cast<float>(sps);
    }
    if (direction) {
        // The heading is the difference between two nearby points on the same segment; at a
        // segment's end the window is cut to one side.
        float lo = std::max(0.0f, u - 0.01f), hi = std::min(1.0f, u + 0.01f);
        *direction = SegmentPoint(points, o, seg, hi) - SegmentPoint(points, o, seg, lo);
    }
    // The ends are given exactly, not recomputed.
    if (t <= 0) return points[0];
    if (t >= 1) return o.closed ? points[0] : points.back();
    return SegmentPoint(points, o, seg, u);
}

}  // namespace reef::tween_detail
