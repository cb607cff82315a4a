/*
 * Checks the teapot mesh held in the model arrays: run sizes, index range, normals, extents,
 * symmetry, connectivity, winding, openings and duplicate vertices. The first tests read the
 * arrays directly, through position and normal for coordinates. The later ones begin with
 * collectTriangles, which decodes the draw runs into index triples, and several then group these
 * with pieceOfEachVertex. Connectivity is judged in two ways: by index for pieces and winding,
 * where vertices split by differing normals count as separate, and by position for the openings,
 * where they count as one.
 */
#include "scene/model_mesh.h"

#include "support/model_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Vec = std::array<double, 3>;

// Three consecutive entries per vertex, so v = 2 reads entries 6, 7 and 8. There is no range
// check: callers must keep v from 0 to MODEL_VERTEX_COUNT - 1.
Vec position(int v) {
    return {modelVertices[3 * v], modelVertices[3 * v + 1], modelVertices[3 * v + 2]};
}
Vec normal(int v) {
    return {modelNormals[3 * v], modelNormals[3 * v + 1], modelNormals[3 * v + 2]};
}
Vec sub(Vec a, Vec b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec add(Vec a, Vec b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec scale(double s, Vec a) {
    return {s * a[0], s * a[1], s * a[2]};
}
double dot(Vec a, Vec b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec cross(Vec a, Vec b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double length(Vec a) {
    return std::sqrt(dot(a, a));
}

using Triangle = MeshTriangle;

// The triangles of the runs; degenerate ones (two equal indices) are only counted.
void collectTriangles(std::vector<Triangle>& proper, int& degenerate) {
    // The count starts afresh here, but `proper` is appended to, so callers pass in an empty
    // vector.
    degenerate = 0;
    for (const Triangle& t : decodeModelTriangles()) {
        if (isDegenerate(t)) {
            ++degenerate;
        } else {
            proper.push_back(t);
        }
    }
}

TEST(ModelMesh, RunsAddUpToTheIndexArray) {
    ASSERT_GT(MODEL_DRAW_COUNT, 0);
    long total = 0;
    for (int k = 0; k < MODEL_DRAW_COUNT; ++k) {
        const ModelRun run = modelDrawList[k];
        ASSERT_TRUE(run.mode == GL_TRIANGLE_STRIP || run.mode == GL_TRIANGLES) << k;
        // A list run holds exactly one triangle. A strip of n indices makes n - 2 triangles, so
        // the minimum of 4 below means a strip has at least two.
        if (run.mode == GL_TRIANGLES) {
            EXPECT_EQ(run.count, 3) << k;
        } else {
            EXPECT_GE(run.count, 4) << k;
        }
        total += run.count;
    }
    EXPECT_EQ(total, MODEL_INDEX_COUNT);
    // With at most 65535 vertices the highest index is 65534, which fits in 16 unsigned bits.
    EXPECT_LT(MODEL_VERTEX_COUNT, 65536);
}

TEST(ModelMesh, IndicesAreInRangeAndUseEveryVertex) {
    std::vector<bool> used(MODEL_VERTEX_COUNT, false);
    for (int i = 0; i < MODEL_INDEX_COUNT; ++i) {
        // Asserted before the index is used as a subscript, so one past the end stops the test
        // instead of writing outside `used`.
        ASSERT_LT(modelIndices[i], MODEL_VERTEX_COUNT) << i;
        used[modelIndices[i]] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
}

TEST(ModelMesh, NormalsAreUnitLength) {
    for (int v = 0; v < MODEL_VERTEX_COUNT; ++v) {
        EXPECT_NEAR(length(normal(v)), 1.0, 2e-6) << v;
    }
}

TEST(ModelMesh, VerticesAreNumberedByIncreasingX) {
    for (int v = 1; v < MODEL_VERTEX_COUNT; ++v) {
        // Equal x is allowed. Comparing each vertex with its predecessor is enough to prove the
        // order of the whole array.
        ASSERT_LE(modelVertices[3 * (v - 1)], modelVertices[3 * v]) << v;
    }
}

TEST(ModelMesh, BoundsPolesAndMirrorSymmetry) {
    Vec low = position(0);
    Vec high = position(0);
    // A set merges vertices that share a position but differ in normal, so each point is looked up
    // once below.
    std::set<Vec> positions;
    for (int v = 0; v < MODEL_VERTEX_COUNT; ++v) {
        const Vec p = position(v);
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], p[c]);
            high[c] = std::max(high[c], p[c]);
        }
        positions.insert(p);
    }
    EXPECT_NEAR(low[0], -3.0, 1e-6);
    EXPECT_NEAR(high[0], 3.434, 1e-6);
    EXPECT_NEAR(low[1], 0.0, 1e-6);
    EXPECT_NEAR(high[1], 3.15, 1e-6);
    EXPECT_NEAR(low[2], -2.0, 1e-6);
    EXPECT_NEAR(high[2], 2.0, 1e-6);
    for (const Vec& p : positions) {
        // The mirror is in the plane z = 0 and is exact, with no tolerance: (1, 2, 0.5) requires
        // (1, 2, -0.5). A point on the plane is its own mirror.
        EXPECT_EQ(positions.count({p[0], p[1], p[2] == 0 ? 0.0 : -p[2]}), 1u)
            << p[0] << " " << p[1] << " " << p[2];
    }

    // The flags make the test fail when no vertex lies at a pole; without them the normal checks
    // inside the loop would simply never run.
    bool bottom = false;
    bool knob = false;
    for (int v = 0; v < MODEL_VERTEX_COUNT; ++v) {
        if (position(v) == Vec{0, 0, 0}) {
            bottom = true;
            EXPECT_EQ(normal(v), (Vec{0, -1, 0}));
        }
        // x and z must be exactly 0, while the height gets a tolerance because 3.15 has no exact
        // binary representation.
        if (position(v)[0] == 0 && position(v)[2] == 0 && std::fabs(position(v)[1] - 3.15) < 1e-6) {
            knob = true;
            EXPECT_EQ(normal(v), (Vec{0, 1, 0}));
        }
    }
    EXPECT_TRUE(bottom);
    EXPECT_TRUE(knob);
}

// Union-find over the triangles: the pieces are the connected parts of the mesh.
int findRoot(std::vector<int>& parent, int v) {
    // A root is its own parent. Each step also points v at its grandparent, which shortens the
    // path for later calls: with 5 -> 4 -> 3 and 3 a root, a search from 5 leaves 5 pointing
    // straight at 3.
    while (parent[v] != v) {
        v = parent[v] = parent[parent[v]];
    }
    return v;
}

// For every vertex, a number shared by exactly the vertices of its piece.
std::vector<int> pieceOfEachVertex(const std::vector<Triangle>& triangles) {
    std::vector<int> parent(MODEL_VERTEX_COUNT);
    // Every vertex starts as a piece of its own, and one that no given triangle uses stays so.
    std::iota(parent.begin(), parent.end(), 0);
    for (const Triangle& t : triangles) {
        // Roots are joined, not the vertices themselves, so whole pieces merge. If both corners
        // already share a root, it is just assigned to itself.
        parent[findRoot(parent, t.v[1])] = findRoot(parent, t.v[0]);
        parent[findRoot(parent, t.v[2])] = findRoot(parent, t.v[0]);
    }
    // Flattens the forest so that each entry holds its root. A piece's number is therefore the
    // index of one of its vertices, not a count from 0 to 3.
    for (int v = 0; v < MODEL_VERTEX_COUNT; ++v) {
        parent[v] = findRoot(parent, v);
    }
    return parent;
}

TEST(ModelMesh, FourDisjointPiecesEachDrawnByItsOwnRuns) {
    std::vector<Triangle> triangles;
    int degenerate = 0;
    collectTriangles(triangles, degenerate);
    const std::vector<int> piece = pieceOfEachVertex(triangles);
    std::map<int, std::pair<Vec, Vec>> bounds;  // per piece: low, high
    std::map<int, int> pieceOfRun;
    for (const Triangle& t : triangles) {
        const int p = piece[t.v[0]];
        const auto known = pieceOfRun.find(t.run);
        if (known == pieceOfRun.end()) {
            pieceOfRun[t.run] = p;
        } else {
            EXPECT_EQ(known->second, p) << "run " << t.run << " joins two pieces";
        }
        for (int v : t.v) {
            auto found = bounds.find(p);
            if (found == bounds.end()) {
                // The first vertex seen seeds both corners of the box; starting from zeros would
                // wrongly stretch the box to the origin.
                bounds[p] = {position(v), position(v)};
            }
            for (int c = 0; c < 3; ++c) {
                bounds[p].first[c] = std::min(bounds[p].first[c], position(v)[c]);
                bounds[p].second[c] = std::max(bounds[p].second[c], position(v)[c]);
            }
        }
    }
    ASSERT_EQ(bounds.size(), 4u);
    // x and y ranges of spout, body, lid and handle.
    const double expected[4][4] = {{1.7, 3.434, 0.6, 2.477},
                                   {-2.0, 2.0, 0.0, 2.498},
                                   {-1.3, 1.3, 2.4, 3.15},
                                   {-3.0, -1.5, 0.6, 2.25}};
    // Piece numbers carry no meaning, so each expected box is searched for among all the pieces
    // rather than matched by order.
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& piece : bounds) {
            const Vec low = piece.second.first;
            const Vec high = piece.second.second;
            found = found || (std::fabs(low[0] - e[0]) < 2e-3 && std::fabs(high[0] - e[1]) < 2e-3 &&
                              std::fabs(low[1] - e[2]) < 2e-3 && std::fabs(high[1] - e[3]) < 2e-3);
        }
        EXPECT_TRUE(found) << "no piece spans x " << e[0] << ".." << e[1];
    }
    // Runs of one piece are drawn together, piece after piece.
    int changes = 0;
    // Four pieces need at least three changes. Exactly three means no piece is returned to once
    // left: A A B C D has three, A B A C D has four.
    for (int k = 1; k < MODEL_DRAW_COUNT; ++k) {
        changes += pieceOfRun[k] != pieceOfRun[k - 1] ? 1 : 0;
    }
    EXPECT_EQ(changes, 3);
}

// Solves for the hit as a + u * e1 + v * e2 and accepts either face of the triangle. For corners
// (0,0,0), (1,0,0), (0,1,0), origin (0.25, 0.25, 1) and direction (0, 0, -1), det is 1, u and v
// are 0.25 and the distance is 1: a hit.
bool rayHits(Vec origin, Vec direction, const Triangle& t) {
    const Vec a = position(t.v[0]);
    const Vec e1 = sub(position(t.v[1]), a);
    const Vec e2 = sub(position(t.v[2]), a);
    const Vec p = cross(direction, e2);
    const double det = dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle's plane, and dividing by
    // it below would give meaningless u and v.
    if (std::fabs(det) < 1e-15) {
        return false;
    }
    const Vec s = sub(origin, a);
    const double u = dot(s, p) / det;
    const Vec q = cross(s, e1);
    const double v = dot(direction, q) / det;
    // u, v and their sum bound the point to the triangle, edges included; the last term is the
    // distance along the ray, so hits behind the origin are rejected.
    return u >= 0 && v >= 0 && u + v <= 1 && dot(e2, q) / det > 1e-9;
}

// True when a ray from just off the triangle's centre along `direction` meets nothing: that
// side of the triangle is open to the outside world.
bool escapes(const Triangle& t, Vec direction, const std::vector<Triangle>& all) {
    const Vec centre =
        scale(1.0 / 3, add(add(position(t.v[0]), position(t.v[1])), position(t.v[2])));
    const Vec origin = add(centre, scale(1e-6, direction));
    for (const Triangle& other : all) {
        // The triangle is recognised by address, so `t` must be an element of `all` itself; a copy
        // would be tested against its own original.
        if (&other != &t && rayHits(origin, direction, other)) {
            return false;
        }
    }
    return true;
}

TEST(ModelMesh, ProperTrianglesWindCounterClockwiseAndFaceOut) {
    std::vector<Triangle> triangles;
    int degenerate = 0;
    collectTriangles(triangles, degenerate);
    // Counter-clockwise seen from the side the vertex normals face.
    std::vector<Vec> faceNormals;
    for (const Triangle& t : triangles) {
        const Vec face =
            cross(sub(position(t.v[1]), position(t.v[0])), sub(position(t.v[2]), position(t.v[0])));
        const Vec vertexNormals = add(add(normal(t.v[0]), normal(t.v[1])), normal(t.v[2]));
        // Also guards the division by this length when the unit normal is stored below.
        ASSERT_GT(length(face), 0.0) << "zero-area triangle in run " << t.run;
        EXPECT_GT(dot(face, vertexNormals), 0.0) << "run " << t.run;
        // Kept in step with `triangles`: entry k belongs to triangle k, which the vote below
        // relies on.
        faceNormals.push_back(scale(1.0 / length(face), face));
    }

    // Neighbours agree: every edge shared by two triangles is walked once each way.
    std::map<std::pair<int, int>, int> edges;
    for (const Triangle& t : triangles) {
        for (int e = 0; e < 3; ++e) {
            // The key is directed. Triangles (0,1,2) and (2,1,3) walk their common edge as 1-2 and
            // 2-1, one use each; a flipped neighbour would walk it the same way and raise a count
            // to 2.
            ++edges[{t.v[e], t.v[(e + 1) % 3]}];
        }
    }
    for (const auto& edge : edges) {
        EXPECT_EQ(edge.second, 1) << edge.first.first << "-" << edge.first.second;
    }

    // Out, not in. Each piece is consistently wound (above), so its side is settled by a vote:
    // from far more triangles the front looks out into the open than the back does. (Backs can
    // look out too, through the open ends of the spout and the handle.)
    const std::vector<int> piece = pieceOfEachVertex(triangles);
    std::map<int, std::pair<int, int>> votes;  // per piece: open fronts, open backs
    // Every third triangle votes, as each vote may test its ray against the whole mesh.
    for (size_t k = 0; k < triangles.size(); k += 3) {
        auto& vote = votes[piece[triangles[k].v[0]]];
        vote.first += escapes(triangles[k], faceNormals[k], triangles) ? 1 : 0;
        vote.second += escapes(triangles[k], scale(-1, faceNormals[k]), triangles) ? 1 : 0;
    }
    ASSERT_EQ(votes.size(), 4u);
    for (const auto& vote : votes) {
        // Strict, so a piece with no open fronts fails even when it has no open backs.
        EXPECT_GT(vote.second.first, 10 * vote.second.second)
            << "piece " << vote.first << ": " << vote.second.first << " fronts and "
            << vote.second.second << " backs look out";
    }
}

// The places where the teapot's surface is open by design, as its patches' boundary curves lie:
// each a closed loop of 10 edges per patch that meets it. The patches' circles are cubic
// approximations, off a true circle by under half a percent.
struct Opening {
    const char* name;
    // At 10 edges per patch, 20 means two patches meet the opening and 40 means four.
    int edges;
    // Must hold for every vertex of the loop, not just some of them.
    bool (*contains)(const Vec& p);
};

bool closeTo(double a, double b, double tolerance = 1e-4) {
    return std::fabs(a - b) < tolerance;
}
// Distance from the y axis; the height plays no part.
double radius(const Vec& p) {
    return std::sqrt(p[0] * p[0] + p[2] * p[2]);
}

// Rim and lid lie at the same height, told apart by radius alone: 1.4 and 1.3 are 0.1 apart, so
// the tolerance of 0.01 covers the patches' deviation without letting one pass for the other.
const Opening OPENINGS[] = {
    {"spout's base", 20, [](const Vec& p) { return closeTo(p[0], 1.7); }},
    {"spout's mouth", 20, [](const Vec& p) { return closeTo(p[1], 2.4) && p[0] > 2.7; }},
    {"rim's inner lip", 40,
     [](const Vec& p) { return closeTo(p[1], 2.4) && closeTo(radius(p), 1.4, 0.01); }},
    {"lid's edge", 40,
     [](const Vec& p) { return closeTo(p[1], 2.4) && closeTo(radius(p), 1.3, 0.01); }},
    {"handle's upper end", 20,
     [](const Vec& p) { return p[0] >= -1.6 - 1e-4 && p[0] <= -1.5 + 1e-4 && p[1] > 2.0; }},
    {"handle's lower end", 20,
     [](const Vec& p) { return p[0] >= -2.0 - 1e-4 && p[0] <= -1.9 + 1e-4 && p[1] < 0.95; }},
};

TEST(ModelMesh, OpenEdgesAreExactlyTheKnownOpenings) {
    std::vector<Triangle> triangles;
    int degenerate = 0;
    collectTriangles(triangles, degenerate);
    // Edges by position: vertices that share a position but not a normal still join the surface.
    std::map<std::pair<Vec, Vec>, int> uses;
    for (const Triangle& t : triangles) {
        for (int e = 0; e < 3; ++e) {
            const Vec a = position(t.v[e]);
            const Vec b = position(t.v[(e + 1) % 3]);
            // The smaller endpoint goes first, so both walking directions count towards the same
            // edge.
            ++uses[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
    }
    std::map<Vec, std::vector<Vec>> openNeighbours;
    for (const auto& edge : uses) {
        ASSERT_LE(edge.second, 2) << "an edge shared by " << edge.second << " triangles";
        // An edge with a single triangle is a border of the surface. Each end records the other,
        // which lets the walk below go either way.
        if (edge.second == 1) {
            openNeighbours[edge.first.first].push_back(edge.first.second);
            openNeighbours[edge.first.second].push_back(edge.first.first);
        }
    }

    // Walk the open edges into loops and find each loop's opening.
    std::set<Vec> walked;
    std::vector<int> found(std::size(OPENINGS), 0);
    for (const auto& start : openNeighbours) {
        if (walked.count(start.first) != 0) {
            continue;
        }
        std::vector<Vec> loop;
        for (std::vector<Vec> pending{start.first}; !pending.empty();) {
            const Vec p = pending.back();
            pending.pop_back();
            // Points can be pending more than once; only the first visit adds to the loop and
            // queues neighbours, which is what ends the walk.
            if (walked.insert(p).second) {
                loop.push_back(p);
                EXPECT_EQ(openNeighbours[p].size(), 2u)
                    << "open edges branch at " << p[0] << " " << p[1] << " " << p[2];
                pending.insert(pending.end(), openNeighbours[p].begin(), openNeighbours[p].end());
            }
        }
        int match = -1;
        for (size_t o = 0; o < std::size(OPENINGS); ++o) {
            const bool all = std::all_of(loop.begin(), loop.end(), OPENINGS[o].contains);
            // The loop holds points, yet its size can be compared with an edge count, since a
            // closed loop has as many points as edges.
            match = all && static_cast<int>(loop.size()) == OPENINGS[o].edges ? static_cast<int>(o)
                                                                              : match;
        }
        // Stops the test before a match of -1 could be used as a subscript.
        ASSERT_GE(match, 0) << "an opening of " << loop.size() << " edges at " << loop[0][0] << " "
                            << loop[0][1] << " " << loop[0][2];
        ++found[match];
    }
    for (size_t o = 0; o < std::size(OPENINGS); ++o) {
        // Every loop matched some opening above, so one match apiece leaves neither a missing
        // opening nor a doubled one.
        EXPECT_EQ(found[o], 1) << OPENINGS[o].name;
    }
}

TEST(ModelMesh, NoTwoVerticesOfAPieceShareAPositionAndANormal) {
    std::vector<Triangle> triangles;
    int degenerate = 0;
    collectTriangles(triangles, degenerate);
    const std::vector<int> piece = pieceOfEachVertex(triangles);
    // The piece is part of the key, so vertices of different pieces may coincide. The value keeps
    // the first vertex with that key, for the failure message.
    std::map<std::tuple<int, Vec, Vec>, int> first;
    for (int v = 0; v < MODEL_VERTEX_COUNT; ++v) {
        const auto inserted = first.insert({{piece[v], position(v), normal(v)}, v});
        EXPECT_TRUE(inserted.second) << "vertices " << inserted.first->second << " and " << v;
    }
}

}  // namespace
