#pragma once

#include <string>

#include "platform/render/Screenshot.h"

namespace icetag::testing {

// The PNG as RGBA rows top to bottom; an empty image when it cannot be read.
RgbaImage LoadPng(const std::string& path);

// The share of the image's pixels that have its most common colour (1 for a flat picture).
double LargestColourShare(const RgbaImage& image);

// Pixels whose colours differ between two images of the same size.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b);

// Pixels inside the rectangle whose every channel lies within `tolerance` of `rgb`.
int PixelsNear(const RgbaImage& image, int x0, int y0, int x1, int y1, std::uint32_t rgb,
               int tolerance);

// Copies a screenshot into the directory named by ICETAG_WINDOW_SHOTS, when it is set (how
// the pictures in docs/screenshots/ are made).
void KeepScreenshot(const std::string& path);

}  // namespace icetag::testing
