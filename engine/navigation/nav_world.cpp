/*
 * Builds a tiled Detour mesh from triangles, cuts obstacles out of it and walks agents over it.
 * Build rasterises the geometry into tile cache layers and makes mesh tiles from them; Carve and
 * Uncarve queue obstacle changes in that cache and set carveDue_, and Sync works them off.
 * Queries, new destinations and Step call Sync first, since a rebuilt tile invalidates the
 * polygons that paths refer to. Agents and obstacles live in slots found by handle, and they
 * outlast the mesh, so a new Build carves the obstacles again and replans the agents.
 */
#include "engine/navigation/nav_world.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Puts slot into the first free place (or a new one at the end) and gives it
// its handle: places keep their index for as long as they are held.
template <class Slot>
Slot& Keep(std::vector<std::unique_ptr<Slot>>& slots, std::unique_ptr<Slot> slot,
           std::uint32_t generation) {
    auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free == slots.end()) free = slots.insert(slots.end(), nullptr);
    // A place may be reused, but the generation differs from one addition to the next, so a handle
    // kept after removal no longer matches in Find.
    slot->handle = {static_cast<std::uint32_t>(free - slots.begin()), generation};
    *free = std::move(slot);
    return **free;
}

constexpr int kMaxPolys = 512;        // polygons along one path
constexpr int kMaxQueryNodes = 4096;  // nodes one search may open
constexpr int kLayersPerTile = 4;     // floors one tile may hold
constexpr unsigned short kWalkFlag = 1;
// How far a point may lie from the mesh and still be taken to it.
constexpr float kReach[3] = {1.5f, 2.0f, 1.5f};
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Tiles are kept as they are: the stages are small and rebuilding a tile
// must not wait on a decompression.
struct StoredAsIs : dtTileCacheCompressor {
    int maxCompressedSize(const int size) override { return size; }
    dtStatus compress(const unsigned char* in, const int size, unsigned char* out, const int room,
                      int* written) override {
        if (size > room) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(out, in, size);
        *written = size;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* in, const int size, unsigned char* out, const int room,
                        int* written) override {
        // Nothing was packed, so unpacking is the same copy with the same check for room.
        return compress(in, size, out, room, written);
    }
};

// Every polygon a tile yields can be walked.
struct Walkable : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas,
                 unsigned short* flags) override {
        // The query filter includes polygons by this flag; one left at 0 would be passed over by
        // searches.
        for (int i = 0; i < params->polyCount; ++i) flags[i] = kWalkFlag;
    }
};

const float* F(const glm::vec3& v) { return &v.x; }
glm::vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

// Distance on the ground plane, height ignored: a step of 3 in x and 4 in z is 5 however steep it
// is.
float Flat(const glm::vec3& a, const glm::vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Rounds up to a power of two: 5 gives 8, 8 stays 8, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 8 gives 3 and so does 15. Anything below 2 gives 0.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

float NavPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

struct NavWorld::Detour {
    // The query points into the mesh, so it goes first. This body runs before the members are
    // destroyed, so the compressor, process and allocator the cache points at still exist while it
    // is freed.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
    StoredAsIs compressor;
    Walkable process;
    dtTileCacheAlloc alloc;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The mesh lies one cell above the surfaces it was built from (a span
    // reaches up to the next cell); points handed out are lowered by it.
    glm::vec3 lift{0.0f};
    // Scratch of the queries, kept so that no query allocates.
    dtPolyRef polys[kMaxPolys];
    // Shared by path queries and agent steering: a result here lasts until the next call that
    // fills it, so copy out what is needed before calling on.
    float straight[NavPath::kMaxCorners * 3];
    unsigned char straightFlags[NavPath::kMaxCorners];
    dtPolyRef straightPolys[NavPath::kMaxCorners];

    // The nearest polygon within reach and the nearest point on it; 0 when none.
    dtPolyRef Nearest(const glm::vec3& point, glm::vec3& onMesh) const {
        // The search can succeed and still find nothing, which leaves the reference at 0. onMesh
        // is written only when there is a polygon, so callers keep their old value on a miss.
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(F(point), kReach, &filter, &ref, nearest)))
            return 0;
        if (ref) onMesh = V(nearest);
        return ref;
    }
};

// What the world keeps for one agent. wantsDestination outlives a failed plan, so the agent tries
// again when the mesh is rebuilt or its body is moved; arrived stops the walking while hasPath may
// stay true.
struct NavWorld::AgentSlot {
    NavHandle handle;
    NavAgentSettings settings;
    Transform* body = nullptr;
    AgentState state;
    dtPathCorridor corridor;
    bool wantsDestination = false;
    bool arrived = false;
    float yaw = 0.0f;
    glm::vec3 bodyWritten{0.0f};  // where this world last saw or put the body
};

struct NavWorld::ObstacleSlot {
    NavHandle handle;
    NavObstacleShape shape;
    bool carving = true;
    // Stays 0 while the obstacle is not in the cache, which is how Carve and Uncarve know whether
    // there is work to do.
    dtObstacleRef ref = 0;  // carved into the tile cache
};

// Defined here, where the slot types and Detour are complete, because the owning pointers need the
// full types to delete them.
NavWorld::NavWorld() = default;
NavWorld::~NavWorld() = default;

bool NavWorld::HasMesh() const { return detour_ != nullptr; }

// ---- building ----

namespace {

struct TileBuild {
    rcContext context{false};
    rcConfig config{};
    int borderCells = 0;
};

// Rasterises the geometry over one tile (with a border) and stores its floors
// in the tile cache.
bool BuildTileLayers(TileBuild& build, const NavGeometry& geometry,
                     const std::vector<unsigned char>& areas, const float* origin, int tx, int ty,
                     dtTileCache& cache, dtTileCacheCompressor& compressor) {
    // A copy, since each tile sets its own bounds; the height range stays that of the whole build.
    // With tiles of 50 cells of 0.2 and a border of 5 cells, tile 1 spans 10 to 20 from the origin
    // and is rasterised from 9 to 21.
    rcConfig cfg = build.config;
    float tileSpan = cfg.tileSize * cfg.cs;
    cfg.bmin[0] = origin[0] + tx * tileSpan - build.borderCells * cfg.cs;
    cfg.bmin[2] = origin[2] + ty * tileSpan - build.borderCells * cfg.cs;
    cfg.bmax[0] = origin[0] + (tx + 1) * tileSpan + build.borderCells * cfg.cs;
    cfg.bmax[2] = origin[2] + (ty + 1) * tileSpan + build.borderCells * cfg.cs;

    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    // The chain stops at the first failure and nothing returns early, so the three fields are
    // freed at the end on success and failure alike.
    bool ok = solid && compact && layers &&
              rcCreateHeightfield(&build.context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                  cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&build.context, F(geometry.vertices[0]),
                                   static_cast<int>(geometry.vertices.size()),
                                   geometry.triangles.data(), areas.data(),
                                   static_cast<int>(areas.size()), *solid, cfg.walkableClimb);
    if (ok) {
        // These filters change which spans count as walkable, so they have to run before the
        // compact field is built from the spans.
        rcFilterLowHangingWalkableObstacles(&build.context, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&build.context, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&build.context, cfg.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&build.context, cfg.walkableHeight, cfg.walkableClimb,
                                       *solid, *compact) &&
             rcErodeWalkableArea(&build.context, cfg.walkableRadius, *compact) &&
             rcBuildHeightfieldLayers(&build.context, *compact, build.borderCells,
                                      cfg.walkableHeight, *layers);
    }
    // Floors past kLayersPerTile are left out without failing the build; the cache is sized for
    // that many per tile.
    for (int i = 0; ok && i < layers->nlayers && i < kLayersPerTile; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header holds each of these in one byte, so a tile can be at most 255 cells wide.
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
        ok = dtStatusSucceed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                   layer.cons, &data, &size));
        // With this flag the cache owns the data once the tile is added and frees it itself. When
        // adding fails the ownership stays here, hence the dtFree.
        if (ok && dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            ok = false;
        }
    }
    rcFreeHeightfieldLayerSet(layers);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightField(solid);
    return ok;
}

}  // namespace

bool NavWorld::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // The same geometry and settings again cost a comparison and leave the agents and their paths
    // alone.
    if (detour_ && settings == settings_ && geometry == builtGeometry_) return true;
    settings_ = settings;
    // The old mesh goes before the new one is tried, so a failed build leaves the world without a
    // mesh. The obstacle references belonged to the old cache and are zeroed below; otherwise
    // Carve would take the obstacles as already cut.
    detour_.reset();
    builtGeometry_ = {};
    for (auto& slot : obstacles_)
        if (slot) slot->ref = 0;  // a removed obstacle leaves an empty slot
    if (geometry.empty()) {
        Log::Error("Navigation: no walkable geometry to build a mesh from");
        return false;
    }

    const NavBuildSettings& s = settings_;
    TileBuild build;
    rcConfig& cfg = build.config;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Cells are rounded against the agent, so that the mesh does not promise room it lacks. With
    // cells 0.25 high, a height of 1.2 takes 5 cells (4.8 up) and a climb of 0.4 just 1 (1.6
    // down).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxSimplificationError = 1.3f;
    cfg.tileSize = s.tileCells;
    // The border must be wider than the erosion radius, so that cells near a tile's edge are
    // eroded by what lies in the neighbouring tile. A radius of 2 cells gives a border of 5, and a
    // tile of 48 cells is rasterised as 58.
    build.borderCells = cfg.walkableRadius + 3;
    cfg.borderSize = build.borderCells;
    cfg.width = cfg.tileSize + 2 * build.borderCells;
    cfg.height = cfg.width;

    float bmin[3], bmax[3];
    rcCalcBounds(F(geometry.vertices[0]), static_cast<int>(geometry.vertices.size()), bmin, bmax);
    bmin[1] -= 0.5f;  // room above and below for the spans and the agents
    bmax[1] += s.agentHeight + 0.5f;
    dtVcopy(cfg.bmin, bmin);
    dtVcopy(cfg.bmax, bmax);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
    // Rounded up so that a partly filled tile at the far edge counts: 100 cells in tiles of 48
    // need 3.
    int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;

    auto detour = std::make_unique<Detour>();
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, bmin);
    cacheParams.cs = cfg.cs;
    cacheParams.ch = cfg.ch;
    cacheParams.width = cfg.tileSize;
    cacheParams.height = cfg.tileSize;
    // The tile cache takes these three in world units, while the Recast config above counts them
    // in cells.
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentClimb;
    cacheParams.maxSimplificationError = cfg.maxSimplificationError;
    cacheParams.maxTiles = tilesX * tilesZ * kLayersPerTile;
    cacheParams.maxObstacles = s.maxObstacles;

    // The tile index and the polygon index share 22 bits of a polygon reference, so more tiles
    // mean fewer polygons in each. A grid of 10 by 10 tiles needs 400 places, rounded up to 512: 9
    // bits for tiles, leaving 13 bits or 8192 polygons per tile.
    int tileBits = std::min(Log2(NextPow2(tilesX * tilesZ * kLayersPerTile)), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = cfg.tileSize * cfg.cs;
    meshParams.tileHeight = cfg.tileSize * cfg.cs;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);

    detour->cache = dtAllocTileCache();
    detour->mesh = dtAllocNavMesh();
    detour->query = dtAllocNavMeshQuery();
    detour->filter.setIncludeFlags(kWalkFlag);
    detour->lift = {0.0f, s.cellHeight, 0.0f};
    // The cache keeps pointers to the allocator, compressor and process inside this object, so the
    // Detour must stay at one address; later only the owning pointer is moved.
    bool ok = detour->cache && detour->mesh && detour->query &&
              dtStatusSucceed(detour->cache->init(&cacheParams, &detour->alloc, &detour->compressor,
                                                  &detour->process)) &&
              dtStatusSucceed(detour->mesh->init(&meshParams)) &&
              dtStatusSucceed(detour->query->init(detour->mesh, kMaxQueryNodes));

    // One area per triangle, starting as not walkable; the marking raises those no steeper than
    // the slope limit and leaves the others at 0.
    std::vector<unsigned char> areas(geometry.triangles.size() / 3, 0);
    rcMarkWalkableTriangles(&build.context, cfg.walkableSlopeAngle, F(geometry.vertices[0]),
                            static_cast<int>(geometry.vertices.size()), geometry.triangles.data(),
                            static_cast<int>(areas.size()), areas.data());
    for (int ty = 0; ok && ty < tilesZ; ++ty)
        for (int tx = 0; ok && tx < tilesX; ++tx)
            ok = BuildTileLayers(build, geometry, areas, bmin, tx, ty, *detour->cache,
                                 detour->compressor);
    for (int ty = 0; ok && ty < tilesZ; ++ty)
        for (int tx = 0; ok && tx < tilesX; ++tx)
            ok = dtStatusSucceed(detour->cache->buildNavMeshTilesAt(tx, ty, detour->mesh));
    if (!ok) {
        Log::Error("Navigation: building the mesh failed ({} x {} tiles)", tilesX, tilesZ);
        return false;
    }

    detour_ = std::move(detour);
    builtGeometry_ = geometry;
    // Obstacles are cut before the agents are placed, so that agents land on the finished mesh and
    // plan around the holes. Unlike Sync, this also replans agents that had arrived.
    for (auto& slot : obstacles_)
        if (slot) Carve(*slot);
    Sync();
    for (auto& slot : agents_) {
        if (!slot) continue;
        PlaceAgent(*slot, slot->state.position);
        if (slot->wantsDestination) Plan(*slot);
    }
    return true;
}

// ---- carving ----

void NavWorld::Carve(ObstacleSlot& slot) {
    // A nonzero reference means the shape is already in the cache, so calling this again does
    // nothing. With carving off or no mesh the shape just stays in its slot for later.
    if (!detour_ || !slot.carving || slot.ref) return;
    const NavObstacleShape& shape = slot.shape;
    // The mesh was eroded for the agent's radius before obstacles came in, so the obstacle itself
    // has to be widened. With a radius of 0.3, a cylinder of 0.5 cuts 0.8, and a box of size (2,
    // 1, 4) gets half extents (1.3, 0.5, 2.3).
    float grow = settings_.agentRadius;
    for (int attempt = 0; attempt < 2; ++attempt) {
        dtStatus status;
        if (shape.kind == NavObstacleShape::Kind::Cylinder) {
            status = detour_->cache->addObstacle(F(shape.center), shape.radius + grow, shape.height,
                                                 &slot.ref);
        } else {
            glm::vec3 half = shape.size / 2.0f + glm::vec3(grow, 0.0f, grow);
            status = detour_->cache->addBoxObstacle(F(shape.center), F(half),
                                                    glm::radians(shape.yaw), &slot.ref);
        }
        if (dtStatusSucceed(status)) break;
        slot.ref = 0;
        // Only a full request queue is worth a second try. After any other failure the reference
        // stays 0, so a later move of the obstacle asks again.
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || attempt == 1) {
            Log::Warning("Navigation: an obstacle could not be carved (the mesh holds {} at most)",
                         settings_.maxObstacles);
            return;
        }
        carveDue_ = true;
        Sync();  // the request queue is full: carve what waits, then ask again
    }
    carveDue_ = true;
}

// Queues the removal and forgets the reference. The hole closes when Sync next runs; without a
// mesh there is nothing to queue.
void NavWorld::Uncarve(ObstacleSlot& slot) {
    if (!slot.ref) return;
    if (detour_) {
        // Removals share the request queue with additions, so a full queue is worked off first and
        // the removal asked for again.
        if (dtStatusDetail(detour_->cache->removeObstacle(slot.ref), DT_BUFFER_TOO_SMALL)) {
            carveDue_ = true;
            Sync();
            detour_->cache->removeObstacle(slot.ref);
        }
        carveDue_ = true;
    }
    slot.ref = 0;
}

void NavWorld::Sync() {
    if (!carveDue_ || !detour_) return;
    // Cleared before the work, and set again by the next change. Several obstacles changed between
    // two syncs are thus worked off together.
    carveDue_ = false;
    bool upToDate = false;
    // One update rebuilds at most one tile, so it is repeated until the cache reports that nothing
    // is left, with a cap on the rounds so that the loop ends in any case.
    for (int round = 0; !upToDate && round < 1000; ++round)
        detour_->cache->update(0.0f, detour_->mesh, &upToDate);
    // Rebuilt tiles renumber their polygons: put every agent back on the mesh.
    for (auto& slot : agents_) {
        if (!slot) continue;
        PlaceAgent(*slot, slot->state.position);
        // Placing the agent dropped its path, so one still under way needs a new plan. One that
        // has arrived is left standing and is not sent off again.
        if (slot->wantsDestination && !slot->arrived) Plan(*slot);
    }
}

NavHandle NavWorld::AddObstacle(const NavObstacleShape& shape, bool carving) {
    auto slot = std::make_unique<ObstacleSlot>();
    slot->shape = shape;
    slot->carving = carving;
    ObstacleSlot& placed = Keep(obstacles_, std::move(slot), nextGeneration_++);
    Carve(placed);
    // The handle is good even when the carving failed: the obstacle keeps its slot and can still
    // be moved or switched.
    return placed.handle;
}

void NavWorld::RemoveObstacle(NavHandle handle) {
    if (ObstacleSlot* slot = FindObstacle(handle)) {
        Uncarve(*slot);
        obstacles_[handle.index].reset();
    }
}

void NavWorld::SetObstacleCarving(NavHandle handle, bool carving) {
    ObstacleSlot* slot = FindObstacle(handle);
    if (!slot || slot->carving == carving) return;
    slot->carving = carving;
    if (carving)
        Carve(*slot);
    else
        Uncarve(*slot);
}

void NavWorld::MoveObstacle(NavHandle handle, const NavObstacleShape& shape) {
    ObstacleSlot* slot = FindObstacle(handle);
    if (!slot) return;
    // The cache cannot move an obstacle, so the old one is taken out and a new one put in. Uncarve
    // goes by the reference, not the shape; an obstacle with carving off just stores the new shape
    // until it is switched on.
    Uncarve(*slot);
    slot->shape = shape;
    Carve(*slot);
}

bool NavWorld::IsObstacleCarving(NavHandle handle) const {
    const ObstacleSlot* slot = FindObstacle(handle);
    return slot && slot->carving;
}

// ---- queries ----

NavPathStatus NavWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path) {
    // Cleared first, so the early returns below hand back Invalid with no corners.
    path.Clear();
    Sync();
    if (!detour_) return path.status;
    Detour& d = *detour_;
    glm::vec3 start, end;
    dtPolyRef startRef = d.Nearest(from, start);
    dtPolyRef endRef = d.Nearest(to, end);
    if (!startRef || !endRef) return path.status;
    int count = 0;
    dtStatus found = d.query->findPath(startRef, endRef, F(start), F(end), &d.filter, d.polys,
                                       &count, kMaxPolys);
    if (dtStatusFailed(found) || count == 0) return path.status;
    // When the end cannot be reached, the search still succeeds with a path to the polygon nearest
    // to it. So the last polygon tells a partial path from a complete one, and the end is pulled
    // back onto that polygon.
    bool partial = d.polys[count - 1] != endRef;
    if (partial) d.query->closestPointOnPoly(d.polys[count - 1], F(to), &end.x, nullptr);
    int corners = 0;
    d.query->findStraightPath(F(start), F(end), d.polys, count, d.straight, d.straightFlags,
                              d.straightPolys, &corners, NavPath::kMaxCorners);
    // The scratch holds at most kMaxCorners, which the path reserved when it was made, so adding
    // the corners does not allocate.
    for (int i = 0; i < corners; ++i) path.corners.push_back(V(&d.straight[i * 3]) - d.lift);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status;
}

bool NavWorld::SamplePosition(const glm::vec3& point, glm::vec3& onMesh) {
    Sync();
    if (!detour_ || !detour_->Nearest(point, onMesh)) return false;
    onMesh -= detour_->lift;
    return true;
}

// ---- agents ----

NavHandle NavWorld::AddAgent(const glm::vec3& position, const NavAgentSettings& settings,
                             Transform* body) {
    auto slot = std::make_unique<AgentSlot>();
    // The corridor needs its buffer before PlaceAgent can reset it.
    slot->corridor.init(kMaxPolys);
    slot->settings = settings;
    slot->body = body;
    slot->bodyWritten = position;
    // Starts from the way the body faces, so that the first turn is made from there and not from
    // zero.
    if (body) slot->yaw = QuatToEuler(body->rotation()).y;
    AgentSlot& placed = Keep(agents_, std::move(slot), nextGeneration_++);
    // The new slot is already in the list, so Sync may place it from a state that has no position
    // yet; the PlaceAgent that follows puts it right.
    Sync();
    PlaceAgent(placed, position);
    return placed.handle;
}

void NavWorld::RemoveAgent(NavHandle handle) {
    if (FindAgent(handle)) agents_[handle.index].reset();
}

void NavWorld::SetAgentSettings(NavHandle handle, const NavAgentSettings& settings) {
    if (AgentSlot* slot = FindAgent(handle)) slot->settings = settings;
}

// Puts the agent on the nearest polygon, or leaves it off the mesh at the raw position. Either way
// its path is gone, and a caller that wants to keep the destination must call Plan afterwards.
void NavWorld::PlaceAgent(AgentSlot& slot, const glm::vec3& position) {
    AgentState& state = slot.state;
    state.position = position;
    state.onMesh = false;
    state.hasPath = false;
    if (!detour_) return;
    glm::vec3 onMesh;
    dtPolyRef ref = detour_->Nearest(position, onMesh);
    if (!ref) return;
    slot.corridor.reset(ref, F(onMesh));
    state.position = onMesh - detour_->lift;
    state.onMesh = true;
}

bool NavWorld::SetDestination(NavHandle handle, const glm::vec3& destination) {
    AgentSlot* slot = FindAgent(handle);
    if (!slot) return false;
    Sync();
    // Kept even if planning fails now: the agent then tries for the same point again after a mesh
    // change.
    slot->state.destination = destination;
    slot->wantsDestination = true;
    return Plan(*slot);
}

// Sets the state to that of a failed plan first and fills it in on success, so the early returns
// leave it consistent. The infinite distance keeps a failure from looking like an arrival.
bool NavWorld::Plan(AgentSlot& slot) {
    AgentState& state = slot.state;
    slot.arrived = false;
    state.hasPath = false;
    state.pathStatus = NavPathStatus::Invalid;
    state.remainingDistance = kInfinity;
    state.pathEnd = state.position;
    if (!detour_ || !state.onMesh) return false;
    Detour& d = *detour_;
    glm::vec3 end;
    dtPolyRef endRef = d.Nearest(state.destination, end);
    if (!endRef) return false;
    int count = 0;
    // Starts from the polygon the corridor already stands on, without looking for the nearest one
    // again.
    dtStatus found = d.query->findPath(slot.corridor.getFirstPoly(), endRef, F(state.position),
                                       F(end), &d.filter, d.polys, &count, kMaxPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    bool partial = d.polys[count - 1] != endRef;
    if (partial) d.query->closestPointOnPoly(d.polys[count - 1], F(end), &end.x, nullptr);
    slot.corridor.setCorridor(F(end), d.polys, count);
    state.hasPath = true;
    state.pathEnd = end - d.lift;
    state.pathStatus = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    UpdateRemaining(slot);
    return true;
}

// Unlike a failed plan this leaves a remaining distance of 0. The corridor shrinks to the polygon
// the agent stands on, so a later plan can start from there.
void NavWorld::ResetPath(NavHandle handle) {
    AgentSlot* slot = FindAgent(handle);
    if (!slot) return;
    slot->wantsDestination = false;
    slot->state.hasPath = false;
    slot->state.velocity = glm::vec3(0.0f);
    slot->state.remainingDistance = 0.0f;
    slot->state.pathStatus = NavPathStatus::Invalid;
    if (slot->state.onMesh)
        slot->corridor.reset(slot->corridor.getFirstPoly(), slot->corridor.getPos());
}

bool NavWorld::Warp(NavHandle handle, const glm::vec3& position) {
    AgentSlot* slot = FindAgent(handle);
    if (!slot) return false;
    Sync();
    slot->wantsDestination = false;
    slot->state.velocity = glm::vec3(0.0f);
    PlaceAgent(*slot, position);
    // Off the mesh the body is not moved, but bodyWritten takes the requested point. The next step
    // then finds the body elsewhere and places the agent back where its body stands.
    if (slot->body && slot->state.onMesh) slot->body->SetPosition(slot->state.position);
    slot->bodyWritten = slot->state.position;
    return slot->state.onMesh;
}

// Adds up the way along the corners from the corridor's position. It overwrites the shared corner
// scratch, and it needs a mesh, which both callers have checked.
void NavWorld::UpdateRemaining(AgentSlot& slot) {
    Detour& d = *detour_;
    int corners = slot.corridor.findCorners(d.straight, d.straightFlags, d.straightPolys,
                                            NavPath::kMaxCorners, d.query, &d.filter);
    float remaining = 0.0f;
    glm::vec3 from = V(slot.corridor.getPos());
    for (int i = 0; i < corners; ++i) {
        glm::vec3 corner = V(&d.straight[i * 3]);
        remaining += glm::distance(from, corner);
        from = corner;
    }
    // A full list may stop short of the target, so the rest is counted as a straight line; if the
    // last corner is the target this adds 0.
    if (corners == NavPath::kMaxCorners)
        remaining += glm::distance(from, V(slot.corridor.getTarget()));
    slot.state.remainingDistance = remaining;
}

const NavWorld::AgentState& NavWorld::Agent(NavHandle handle) const {
    // An unknown or outdated handle reads a shared default state, so callers need no check. A real
    // state sits in its own allocation and keeps its address when more agents are added.
    static const AgentState none;
    const AgentSlot* slot = FindAgent(handle);
    return slot ? slot->state : none;
}

int NavWorld::AgentCount() const {
    return static_cast<int>(agents_.size() - std::count(agents_.begin(), agents_.end(), nullptr));
}

void NavWorld::Step(float dt) {
    Sync();
    for (auto& slot : agents_)
        if (slot) MoveAgent(*slot, dt);
}

void NavWorld::MoveAgent(AgentSlot& slot, float dt) {
    AgentState& state = slot.state;
    if (slot.body) {
        glm::vec3 at = slot.body->position();
        // The margin swallows rounding in the transform; without it an agent could be placed and
        // planned anew in each step.
        if (glm::distance(at, slot.bodyWritten) > 1e-4f) {
            // Moved by something else: the agent follows its body.
            slot.bodyWritten = at;
            PlaceAgent(slot, at);
            if (slot.wantsDestination) Plan(slot);
        }
    }
    if (!detour_ || !state.onMesh || !state.hasPath || slot.arrived || dt <= 0.0f) {
        state.velocity = glm::vec3(0.0f);
        return;
    }
    const NavAgentSettings& s = slot.settings;
    Detour& d = *detour_;
    // Tested before steering, so an agent already within the stopping distance does not start to
    // move.
    if (state.remainingDistance <= s.stoppingDistance) {
        slot.arrived = true;
        state.velocity = glm::vec3(0.0f);
        return;
    }

    // Steer for the next corner of the straightened path (asking for a few:
    // the corridor drops those the agent already stands on).
    int corners = slot.corridor.findCorners(d.straight, d.straightFlags, d.straightPolys, 4,
                                            d.query, &d.filter);
    if (corners == 0) {
        slot.arrived = true;
        state.velocity = glm::vec3(0.0f);
        return;
    }
    glm::vec3 corner = V(d.straight) - d.lift;
    bool lastCorner = (d.straightFlags[0] & DT_STRAIGHTPATH_END) != 0;
    glm::vec3 toCorner = corner - state.position;
    toCorner.y = 0.0f;
    float cornerDistance = glm::length(toCorner);
    // Standing on the corner gives no direction; the zero vector avoids a division by zero and
    // also skips the turning below.
    glm::vec3 direction = cornerDistance > 1e-5f ? toCorner / cornerDistance : glm::vec3(0.0f);

    float wanted = s.speed;
    if (s.autoBraking && lastCorner) {
        float left = std::max(0.0f, state.remainingDistance - s.stoppingDistance);
        // The speed from which the agent can just stop in the distance left: acceleration 8 with
        // 0.25 to go gives the root of 4, so 2. The lower bound keeps it from creeping for ever;
        // the clamp needs a speed that is not negative.
        wanted = std::clamp(std::sqrt(2.0f * s.acceleration * left), 0.1f * s.speed, s.speed);
    }
    glm::vec3 change = direction * wanted - state.velocity;
    float mostChange = s.acceleration * dt;
    float length = glm::length(change);
    // Shortens the change but keeps its direction: with acceleration 8 and a step of 0.1 the
    // velocity shifts by 0.8 at most.
    if (length > mostChange) change *= mostChange / length;
    state.velocity += change;

    glm::vec3 stepTo = state.position + state.velocity * dt;
    // Never past the end of the path.
    if (lastCorner && Flat(state.position, stepTo) > cornerDistance) stepTo = corner;
    // The corridor slides the step along the mesh, so the agent may end up short of stepTo. The
    // velocity is then taken from the real move, so speed lost at an edge does not build up; dt is
    // above 0 here.
    slot.corridor.movePosition(F(stepTo), d.query, &d.filter);
    glm::vec3 moved = V(slot.corridor.getPos()) - d.lift;
    state.velocity = (moved - state.position) / dt;
    state.position = moved;

    if (glm::length(direction) > 0.0f && s.angularSpeed > 0.0f) {
        // A yaw of 0 looks along +z and 90 along +x. The remainder picks the short way: from 350
        // to 10 it is +20, and 120 degrees per second over 0.1 seconds allows 12 of them.
        float target = glm::degrees(std::atan2(direction.x, direction.z));
        float turn = std::remainder(target - slot.yaw, 360.0f);
        float mostTurn = s.angularSpeed * dt;
        slot.yaw += std::clamp(turn, -mostTurn, mostTurn);
    }
    UpdateRemaining(slot);
    if (slot.body) {
        slot.body->SetPosition(state.position);
        slot.body->SetRotation(EulerToQuat({0.0f, slot.yaw, 0.0f}));
        // Read back, not copied from the state, so that the next step compares the body with what
        // its transform really returns.
        slot.bodyWritten = slot.body->position();
    }
}

// ---- handles ----

namespace {

template <class Slot>
Slot* Find(const std::vector<std::unique_ptr<Slot>>& slots, NavHandle h) {
    // Also turns away an empty handle. The generation check after it catches an old handle whose
    // place now holds something else.
    if (!h || h.index >= slots.size()) return nullptr;
    Slot* slot = slots[h.index].get();
    return slot && slot->handle == h ? slot : nullptr;
}

}  // namespace

NavWorld::AgentSlot* NavWorld::FindAgent(NavHandle h) { return Find(agents_, h); }
const NavWorld::AgentSlot* NavWorld::FindAgent(NavHandle h) const { return Find(agents_, h); }
NavWorld::ObstacleSlot* NavWorld::FindObstacle(NavHandle h) { return Find(obstacles_, h); }
const NavWorld::ObstacleSlot* NavWorld::FindObstacle(NavHandle h) const {
    return Find(obstacles_, h);
}

}  // namespace engine
