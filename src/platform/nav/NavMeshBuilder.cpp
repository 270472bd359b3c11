/*
 * Turns triangles into a tiled Detour navigation mesh that can be re-carved at run time. The build
 * copies the geometry into flat arrays, converts the agent's sizes to voxel counts and sets up the
 * tile cache, mesh and query. Each tile column is then voxelized into compressed layers, which go
 * into the cache, and a last pass makes mesh tiles from them. Steps report failure through one
 * throwing check, and owning pointers free whatever was built up to then.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace icetag {

namespace {

// Layers of a column past this number are dropped, while the expected count below only sizes the
// tile tables.
constexpr int kMaxLayersPerTile = 32;
constexpr int kExpectedLayersPerTile = 4;

struct HeightfieldDeleter {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* l) const { rcFreeHeightfieldLayerSet(l); }
};
// Detour allocates the layer data with its own allocator, so it must go back through dtFree and
// not delete.
struct TileData {
    void operator()(unsigned char* data) const { dtFree(data); }
};
using OwnedTileData = std::unique_ptr<unsigned char, TileData>;

void require(bool ok, const std::string& step) {
    if (!ok) throw std::runtime_error("navigation mesh build failed: " + step);
}

// Rounds up to a power of two: 40 gives 64, and anything up to 1 gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds the base-2 logarithm down: 64 gives 6, and 1 gives 0.
int ilog2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// The input as the flat float and int arrays Recast reads, three entries to a vertex or triangle.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    float bmin[3];
    float bmax[3];
};

// The compressed layers of one tile column, ready for the tile cache.
std::vector<std::pair<OwnedTileData, int>> rasterizeTile(
    rcContext& ctx, const Geometry& geo, const rcConfig& cfg, int tx, int ty,
    const std::vector<NavBlockedVolume>& blocked, dtTileCacheCompressor& compressor) {
    rcConfig tcfg = cfg;
    // The tile's box is widened by the border on each side so that erosion and filtering see the
    // neighbouring ground. With the default settings a tile is 48 cells of 1/6, or 8 units, and
    // the border is 6 cells, or 1 unit, so tile 1 covers 7 to 17 from the origin. Height bounds
    // stay those of the whole mesh.
    const float tileWorld = cfg.tileSize * cfg.cs;
    tcfg.bmin[0] = cfg.bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    tcfg.bmin[2] = cfg.bmin[2] + ty * tileWorld - cfg.borderSize * cfg.cs;
    tcfg.bmax[0] = cfg.bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    tcfg.bmax[2] = cfg.bmin[2] + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    require(solid && rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin,
                                         tcfg.bmax, tcfg.cs, tcfg.ch),
            "heightfield");
    const int vertexCount = static_cast<int>(geo.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geo.triangles.size() / 3);
    // Triangles start as unwalkable and just the shallow enough ones get marked. Steep ones are
    // still rasterized, so they stand as solid obstacles.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&ctx, tcfg.walkableSlopeAngle, geo.vertices.data(), vertexCount,
                            geo.triangles.data(), triangleCount, areas.data());
    require(rcRasterizeTriangles(&ctx, geo.vertices.data(), vertexCount, geo.triangles.data(),
                                 areas.data(), triangleCount, *solid, tcfg.walkableClimb),
            "rasterization");
    // This filter has to run first: it makes low steps within the climb height walkable, and the
    // next two then take away ledges and spots without headroom. Run later, it could bring back
    // ground they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    require(chf && rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid,
                                             *chf),
            "compact heightfield");
    // Marked before the erosion, so the agent radius is also kept clear around blocked volumes.
    // Passing the address of x relies on Vec3 being three floats in a row.
    for (const NavBlockedVolume& v : blocked)
        rcMarkBoxArea(&ctx, &v.min.x, &v.max.x, RC_NULL_AREA, *chf);
    require(rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf), "erosion");

    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    // The border is cut off again here, so a layer is tileSize cells wide and neighbouring tiles
    // meet without overlap.
    require(layers &&
                rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *layers),
            "layers");

    std::vector<std::pair<OwnedTileData, int>> out;
    for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // These header fields are single bytes, which is why build() caps the tile size at 250.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        // The same compressor object is later given to the tile cache, which has to unpack what is
        // packed here.
        require(dtStatusSucceed(dtBuildTileCacheLayer(&compressor, &header, layer.heights,
                                                      layer.areas, layer.cons, &data, &size)),
                "tile layer");
        // Ownership is taken at once, so a failure in a later layer frees this one.
        out.emplace_back(OwnedTileData(data), size);
    }
    return out;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::build(const TriangleMesh& geometry,
                                               const NavMeshSettings& settings,
                                               const std::vector<NavBlockedVolume>& blocked) {
    require(geometry.triangleCount() > 0, "no geometry");
    Geometry geo;
    for (const Vec3& v : geometry.vertices)
        geo.vertices.insert(geo.vertices.end(), {v.x, v.y, v.z});
    for (uint32_t i : geometry.indices) {
        // Checked here because Recast indexes the vertex array without checking.
        require(i < geometry.vertices.size(), "triangle index out of range");
        geo.triangles.push_back(static_cast<int>(i));
    }
    rcCalcBounds(geo.vertices.data(), static_cast<int>(geometry.vertices.size()), geo.bmin,
                 geo.bmax);

    const float cs = settings.effectiveCellSize();
    const float ch = settings.cellHeight;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never favours the agent.
    // With the defaults, height 2.0 over 0.1 is 20 cells, climb 0.4 is 4, and radius 0.5 over 1/6
    // is 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = std::clamp(settings.tileSize, 16, 250);
    // The border must be wider than the erosion radius, or the edge of the voxel grid would eat
    // into the tile itself. By default it is 3 + 3 = 6 cells, making the grid 48 + 12 = 60 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    rcVcopy(cfg.bmin, geo.bmin);
    rcVcopy(cfg.bmax, geo.bmax);
    cfg.bmax[1] += settings.agentHeight;  // room above the highest floor

    int gridW = 0, gridH = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &gridW, &gridH);
    // Rounds up so a partly filled last tile still counts: 100 cells at 48 per tile give 3 tiles.
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    // Tile and polygon numbers share 22 bits of Detour's 32-bit reference, as Detour needs at
    // least 10 for its salt. Ten columns at 4 layers are 40 tiles, rounded up to 64, so 6 bits for
    // tiles and 16 for polygons. The cap of 14 leaves at least 8 polygon bits.
    const int tileBits = std::min(ilog2(nextPow2(tilesX * tilesZ * kExpectedLayersPerTile)), 14);
    const int polyBits = 22 - tileBits;

    std::unique_ptr<NavMesh> nav(new NavMesh(settings));

    dtTileCacheParams tcp{};
    rcVcopy(tcp.orig, cfg.bmin);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    // The tile cache wants agent sizes in world units, not the cell counts held in cfg.
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentMaxClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    tcp.maxTiles = tilesX * tilesZ * kExpectedLayersPerTile;
    tcp.maxObstacles = std::max(1, settings.maxObstacles);
    nav->cache_.reset(dtAllocTileCache());
    // The cache keeps these three pointers, so the objects live in the NavMesh beside it and must
    // outlive it.
    require(nav->cache_ && dtStatusSucceed(nav->cache_->init(
                               &tcp, &nav->allocator_, &nav->compressor_, &nav->meshProcess_)),
            "tile cache");

    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = cfg.tileSize * cs;
    params.tileHeight = cfg.tileSize * cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    nav->mesh_.reset(dtAllocNavMesh());
    require(nav->mesh_ && dtStatusSucceed(nav->mesh_->init(&params)), "navigation mesh");
    nav->query_.reset(dtAllocNavMeshQuery());
    require(nav->query_ && dtStatusSucceed(nav->query_->init(nav->mesh_.get(), 4096)), "query");

    rcContext ctx(false);
    for (int ty = 0; ty < tilesZ; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
            for (auto& [data, size] :
                 rasterizeTile(ctx, geo, cfg, tx, ty, blocked, nav->compressor_)) {
                // Released only after addTile succeeds; if the check throws, the local pointer
                // still frees the data.
                require(dtStatusSucceed(nav->cache_->addTile(data.get(), size,
                                                             DT_COMPRESSEDTILE_FREE_DATA, nullptr)),
                        "adding a tile");
                data.release();  // the tile cache owns it now
            }
    for (int ty = 0; ty < tilesZ; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
            require(dtStatusSucceed(nav->cache_->buildNavMeshTilesAt(tx, ty, nav->mesh_.get())),
                    "tile mesh");
    return nav;
}

}  // namespace icetag
