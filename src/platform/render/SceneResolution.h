#pragma once

namespace icetag {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size the 3D view is shaded at. A phone's screen packs far more pixels than its GPU
// can shade sixty times a second, while the picture of the scene, unlike text, loses little
// when drawn at a lower density and stretched: the view is drawn at no more than
// `densityCap` pixels per CSS pixel and the UI over it at the screen's full density.
class SceneResolution {
  public:
    // Browser builds: 2.6-density phones shade about 0.9 Mpx instead of 2.6.
    static constexpr float kPhoneDensityCap = 1.5f;

    // `density` is the screen's pixels per CSS pixel; a cap of 0 (or one at or above the
    // density) keeps the full size.
    static PixelSize of(PixelSize screen, float density, float densityCap);
};

}  // namespace icetag
