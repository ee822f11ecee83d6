#pragma once
// Static ground from a height field: a grid of heights over the object's local x-z plane, from its
// origin to `size` (x, z); heights are in local units above the origin.

#include "platform/physics/Collider.h"

#include <vector>

namespace Engine {

class TerrainCollider final : public Collider {
public:
    // `heights` holds rows × columns samples, row by row (z), each row along x. Needs at least 2 × 2
    // samples and a positive size; anything else is logged and leaves the collider empty.
    void SetHeights(int columns, int rows, std::vector<float> heights, float sizeX, float sizeZ);
    int columns() const { return _columns; }
    int rows() const { return _rows; }
    float sizeX() const { return _sizeX; }
    float sizeZ() const { return _sizeZ; }
    const std::vector<float>& heights() const { return _heights; }
    // The height of the field under a local (x, z), bilinear between samples; 0 outside.
    float SampleHeight(float x, float z) const;

    Geometry geometry() const override;
    bool CanJoinBody() const override { return false; }

private:
    int _columns = 0;
    int _rows = 0;
    float _sizeX = 0.0f;
    float _sizeZ = 0.0f;
    std::vector<float> _heights;
};

} // namespace Engine
