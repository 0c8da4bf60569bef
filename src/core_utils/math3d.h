// Small geometry on 3-component vectors: rotating about a centre, crossing segments and
// projecting points onto lines.
#pragma once

#include "platform/core/math.h"

namespace BrinUtils {

class Math3d {
  public:
    // center + R(position - center), R the rotation by `angle` degrees about `axis`.
    static reef::Vec3 RotateRound(reef::Vec3 position, reef::Vec3 center, reef::Vec3 axis,
                                  float angle);
    // Whether the segments a1-a2 and b1-b2 cross or touch (parallel ones never do).
    static bool IsLineLineIntersection(reef::Vec2 a1, reef::Vec2 a2, reef::Vec2 b1, reef::Vec2 b2);
    // The crossing of two segments in the x-y plane, or (0, 0, 0) when they do not cross.
    static reef::Vec3 LineLineIntersectionPoint(reef::Vec3 lineAStart, reef::Vec3 lineAEnd,
                                                reef::Vec3 lineBStart, reef::Vec3 lineBEnd);
    // linePoint + lineVec x dot(point - linePoint, lineVec); lineVec is of unit length.
    static reef::Vec3 ProjectPointOnLine(reef::Vec3 linePoint, reef::Vec3 lineVec,
                                         reef::Vec3 point);
    // 0: the point lies over the segment, 1: before linePoint1, 2: beyond linePoint2.
    static int PointOnWhichSideOfLineSegment(reef::Vec3 linePoint1, reef::Vec3 linePoint2,
                                             reef::Vec3 point);
    // The point of the segment nearest to the projection of `point`.
    static reef::Vec3 ProjectPointOnLineSegment(reef::Vec3 linePoint1, reef::Vec3 linePoint2,
                                                reef::Vec3 point);

  private:
    // x between start.x and end.x and y between start.y and end.y, bounds included.
    static bool IsInsideLine(reef::Vec3 start, reef::Vec3 end, float x, float y);
};

}  // namespace BrinUtils
