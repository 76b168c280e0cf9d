#pragma once

#include <cstddef>
#include <vector>

// Frames x values, row-major: one row per time step.
struct FrameMatrix
{
    int rows = 0;
    int cols = 0;
    std::vector<float> values;

    FrameMatrix() = default;
    FrameMatrix(int r, int c) : rows(r), cols(c), values(size_t(r) * size_t(c), 0.0f) {}
    // Takes the shape, keeping the storage (and whatever values it holds):
    // for a buffer that every element of is about to be written.
    void reshape(int r, int c)
    {
        rows = r;
        cols = c;
        values.resize(size_t(r) * size_t(c));
    }
    float *row(int i) { return values.data() + size_t(i) * size_t(cols); }
    const float *row(int i) const { return values.data() + size_t(i) * size_t(cols); }
};
