#pragma once
// Scaling from the 96 pixels per inch that layouts are written for to the
// DPI of the monitor a window is on. Portable: plain integer maths.

// The DPI that layouts, fonts and pen widths are given at.
constexpr int DesignDpi = 96;

// value96 at `dpi`, rounded to the nearest pixel, halves away from zero
// (the rounding of the system's MulDiv).
int ScaleToDpi(int value96, int dpi);

// A line or border width at `dpi`: scaled, but a line is never thinner
// than 1 pixel.
int ScaleLineToDpi(int width96, int dpi);

// Left, top, width, height.
struct TDpiBounds {
    int Left;
    int Top;
    int Width;
    int Height;

    bool operator==(const TDpiBounds& other) const {
        return Left == other.Left && Top == other.Top && Width == other.Width &&
               Height == other.Height;
    }
};

// Bounds at `dpi`: each edge is scaled on its own, so two controls that meet
// at 96 DPI still meet, and a width is the distance of its scaled edges.
TDpiBounds ScaleBoundsToDpi(const TDpiBounds& bounds96, int dpi);
// The other way: pixel bounds at `dpi` as they stand at 96 DPI.
TDpiBounds UnscaleBoundsFromDpi(const TDpiBounds& bounds, int dpi);
