/*
 * Stateless vector geometry: rotation about a centre, crossing tests and projection onto lines.
 * The 2D test solves for fractions along both segments, while the 3D one solves the line equations
 * in x-y, ignoring z, and then checks the segment bounds. Segment projection first projects onto
 * the whole line, then classifies the result to pick it or an end point.
 */
#include "core_utils/math3d.h"

#include <algorithm>

namespace BrinUtils {

using reef::Vec2;
using reef::Vec3;

Vec3 Math3d::RotateRound(Vec3 position, Vec3 center, Vec3 axis, float angle) {
    return center + reef::Quat::AngleAxis(angle, axis).Rotate(position - center);
}

bool Math3d::IsLineLineIntersection(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    float d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    // d is the cross product of the directions; 0 means parallel, overlapping segments included,
    // and would divide by zero below.
    if (d == 0) return false;
    // u is the fraction along b, v along a: (0,0)-(2,0) and (1,-1)-(1,1) give d = 4 and 0.5 for
    // both.
    float u = ((a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x)) / d;
    float v = ((a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y)) / d;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

Vec3 Math3d::LineLineIntersectionPoint(Vec3 aStart, Vec3 aEnd, Vec3 bStart, Vec3 bEnd) {
    const bool aVertical = aStart.x == aEnd.x, bVertical = bStart.x == bEnd.x;
    const bool aHorizontal = aStart.y == aEnd.y, bHorizontal = bStart.y == bEnd.y;
    if ((aVertical && bVertical) || (aHorizontal && bHorizontal)) return {};
    float x, y;
    if (aVertical) {
        float b = (bEnd.y - bStart.y) / (bEnd.x - bStart.x);
        x = aStart.x;
        y = b * x + (bStart.y - b * bStart.x);
    } else if (bVertical) {
        float a = (aEnd.y - aStart.y) / (aEnd.x - aStart.x);
        x = bStart.x;
        y = a * x + (aStart.y - a * aStart.x);
    } else {
        float a = (aEnd.y - aStart.y) / (aEnd.x - aStart.x);
        float b = (bEnd.y - bStart.y) / (bEnd.x - bStart.x);
        float c = bStart.y - b * bStart.x;
        if (a == b) return {};  // parallel: no single crossing
        // Equates the two line equations: (0,0)-(2,2) and (0,2)-(2,0) give a = 1, b = -1, c = 2
        // and the point (1, 1).
        x = (aStart.y - a * aStart.x - c) / (b - a);
        y = b * x + c;
    }
    if (IsInsideLine(aStart, aEnd, x, y) && IsInsideLine(bStart, bEnd, x, y)) return {x, y, 0};
    return {};
}

Vec3 Math3d::ProjectPointOnLine(Vec3 linePoint, Vec3 lineVec, Vec3 point) {
    return linePoint + lineVec * (point - linePoint).Dot(lineVec);
}

int Math3d::PointOnWhichSideOfLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    Vec3 v = linePoint2 - linePoint1, w = point - linePoint1;
    // The length is measured from linePoint1, so this expects a point on the line, as
    // ProjectPointOnLineSegment passes.
    if (w.Dot(v) > 0) return w.Length() <= v.Length() ? 0 : 2;
    return 1;
}

Vec3 Math3d::ProjectPointOnLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    Vec3 p = ProjectPointOnLine(linePoint1, (linePoint2 - linePoint1).Normalized(), point);
    switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, p)) {
        case 0:
            return p;
        case 1:
            return linePoint1;
        default:
            return linePoint2;
    }
}

bool Math3d::IsInsideLine(Vec3 start, Vec3 end, float x, float y) {
    // A bounding box test is enough because the caller's x, y already lies on the line.
    return x >= std::min(start.x, end.x) && x <= std::max(start.x, end.x) &&
           y >= std::min(start.y, end.y) && y <= std::max(start.y, end.y);
}

}  // namespace BrinUtils
