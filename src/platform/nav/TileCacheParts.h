#pragma once

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace icetag {

// Tile layers are small; they are stored as they are.
class PlainTileCompressor : public dtTileCacheCompressor {
  public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Every polygon Recast keeps is walkable ground of the default area.
class WalkablePolygons : public dtTileCacheMeshProcess {
  public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

inline constexpr unsigned short kWalkFlag = 1;

}  // namespace icetag
