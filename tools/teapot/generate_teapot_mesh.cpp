// Tessellates the teapot's Bezier patches into the model's built-in mesh and writes it as a C++
// source file: positions, normals, one 16-bit index array and the draw list of strips and single
// triangles that walks it.
//
//   aacube-teapot-mesh PATCHES.txt OUTPUT.cpp
//
// Each patch is evaluated on an 11 x 11 grid (parameter steps of 0.1). The data's height axis
// becomes +Y. Vertices are shared within each of the four pieces (spout, body with its bottom, lid
// with its knob, handle) where positions coincide and the normals agree; a patch's outward side is
// found from the geometry, not from its parameter order.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int GRID = 11;  // samples per patch side
constexpr double WELD_DISTANCE = 1e-5;
// Normals closer than this (cosine) at one position belong to one smooth vertex.
constexpr double SAME_NORMAL = 0.95;

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(double s, Vec a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(Vec a) {
    return std::sqrt(dot(a, a));
}
Vec normalized(Vec a) {
    const double l = length(a);
    return l > 0 ? (1.0 / l) * a : a;
}

enum Piece { SPOUT, BODY, LID, HANDLE, PIECE_COUNT };

struct Patch {
    Piece piece;
    std::array<Vec, 16> control;  // four rows of four
};

bool pieceOf(const std::string& name, Piece& piece) {
    static const std::map<std::string, Piece> pieces = {
        {"spout", SPOUT}, {"rim", BODY},     {"upper body", BODY}, {"lower body", BODY},
        {"bottom", BODY}, {"lid knob", LID}, {"lid", LID},         {"handle", HANDLE},
    };
    const auto found = pieces.find(name);
    if (found == pieces.end()) {
        return false;
    }
    piece = found->second;
    return true;
}

bool readPatches(const char* path, std::vector<Patch>& patches) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        return false;
    }
    std::vector<Vec> points;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) {
            continue;
        }
        if (kind == "point") {
            double x = 0, y = 0, z = 0;
            if (!(words >> x >> y >> z)) {
                std::cerr << "bad point: " << line << "\n";
                return false;
            }
            // Height axis Z becomes +Y; the spout stays towards +X.
            points.push_back({x, z, -y});
        } else if (kind == "patch") {
            const std::string::size_type colon = line.find(':');
            const std::string::size_type start = line.find("patch") + 5;
            std::string name = line.substr(start, colon - start);
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            Patch patch{};
            if (colon == std::string::npos || !pieceOf(name, patch.piece)) {
                std::cerr << "bad patch: " << line << "\n";
                return false;
            }
            std::istringstream indices(line.substr(colon + 1));
            for (Vec& control : patch.control) {
                size_t index = 0;
                if (!(indices >> index) || index >= points.size()) {
                    std::cerr << "bad control point in: " << line << "\n";
                    return false;
                }
                control = points[index];
            }
            patches.push_back(patch);
        } else {
            std::cerr << "unknown record: " << line << "\n";
            return false;
        }
    }
    return !patches.empty();
}

void bernstein(double t, double b[4], double d[4]) {
    const double s = 1 - t;
    b[0] = s * s * s;
    b[1] = 3 * t * s * s;
    b[2] = 3 * t * t * s;
    b[3] = t * t * t;
    d[0] = -3 * s * s;
    d[1] = 3 * s * s - 6 * t * s;
    d[2] = 6 * t * s - 3 * t * t;
    d[3] = 3 * t * t;
}

// Position and the two partial derivatives at (u, v); u runs along a row, v across the rows.
void evaluate(const Patch& patch, double u, double v, Vec& p, Vec& du, Vec& dv) {
    double bu[4], du4[4], bv[4], dv4[4];
    bernstein(u, bu, du4);
    bernstein(v, bv, dv4);
    p = du = dv = Vec{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Vec c = patch.control[row * 4 + col];
            p = p + (bu[col] * bv[row]) * c;
            du = du + (du4[col] * bv[row]) * c;
            dv = dv + (bu[col] * dv4[row]) * c;
        }
    }
}

// The surface normal du x dv. Where the patch collapses (a pole, a pinched corner) the limit is
// taken a little way into the patch.
Vec patchNormal(const Patch& patch, double u, double v) {
    Vec p, du, dv;
    evaluate(patch, u, v, p, du, dv);
    Vec n = cross(du, dv);
    for (double step = 1e-4; length(n) < 1e-9 && step < 0.2; step *= 4) {
        evaluate(patch, u + (u < 0.5 ? step : -step), v + (v < 0.5 ? step : -step), p, du, dv);
        n = cross(du, dv);
    }
    return normalized(n);
}

struct Triangle {
    Vec a, b, c;
};

// Moller-Trumbore; true when the ray from `origin` along `direction` crosses the triangle.
bool crosses(Vec origin, Vec direction, const Triangle& t) {
    const Vec e1 = t.b - t.a;
    const Vec e2 = t.c - t.a;
    const Vec p = cross(direction, e2);
    const double det = dot(e1, p);
    if (std::fabs(det) < 1e-14) {
        return false;
    }
    const Vec s = origin - t.a;
    const double u = dot(s, p) / det;
    if (u < 0 || u > 1) {
        return false;
    }
    const Vec q = cross(s, e1);
    const double v = dot(direction, q) / det;
    if (v < 0 || u + v > 1) {
        return false;
    }
    return dot(e2, q) / det > 0;
}

// True when the point lies outside the surface: most rays from it cross the surface an even
// number of times. The surface is not closed (the lid sits loose in the rim, the spout and the
// handle pierce the body), so single rays can be fooled; the vote is not.
bool isOutside(Vec point, const std::vector<Triangle>& surface) {
    static const Vec DIRECTIONS[] = {
        {1, 0.13, 0.07},  {-1, 0.11, -0.05},  {0.09, 1, 0.12},   {-0.1, -1, 0.06},
        {0.08, 0.1, 1},   {0.12, -0.07, -1},  {1, 1, 1},         {-1, 1, -1},
        {1, -1, -1},      {-1, -1, 1},        {0.7, 0.2, -0.9},  {-0.3, 0.8, 0.6},
        {0.5, -0.9, 0.4}, {-0.8, -0.3, -0.5}, {0.2, 0.6, -0.95}, {-0.6, 0.1, 0.85},
        {0.9, -0.4, 0.3},
    };
    int outside = 0;
    int total = 0;
    for (const Vec& direction : DIRECTIONS) {
        int crossings = 0;
        for (const Triangle& t : surface) {
            crossings += crosses(point, normalized(direction), t) ? 1 : 0;
        }
        outside += crossings % 2 == 0 ? 1 : 0;
        ++total;
    }
    return 2 * outside > total;
}

struct Sample {
    Vec position;
    Vec normal;  // outward
};

struct Vertex {
    Piece piece;
    Vec position;
    Vec normalSum;
};

double roundTo6(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    const double rounded = std::strtod(text, nullptr);
    return rounded == 0.0 ? 0.0 : rounded;  // no negative zero
}

Vec rounded(Vec v) {
    return {roundTo6(v.x), roundTo6(v.y), roundTo6(v.z)};
}

// Unit normal with the components that vanish by symmetry set to exactly 0.
Vec finalNormal(Vec sum) {
    Vec n = normalized(sum);
    for (double* c : {&n.x, &n.y, &n.z}) {
        if (std::fabs(*c) < 5e-7) {
            *c = 0.0;
        }
    }
    return rounded(normalized(n));
}

struct Run {
    bool strip;
    std::vector<int> indices;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
};

// The grid of welded vertex numbers of one patch, [i][j] with i along u and j along v.
using Grid = std::array<std::array<int, GRID>, GRID>;

int weld(std::vector<Vertex>& vertices, Piece piece, const Sample& sample) {
    for (size_t k = 0; k < vertices.size(); ++k) {
        const Vertex& v = vertices[k];
        if (v.piece == piece && length(v.position - sample.position) < WELD_DISTANCE &&
            dot(normalized(v.normalSum), sample.normal) > SAME_NORMAL) {
            vertices[k].normalSum = vertices[k].normalSum + sample.normal;
            return static_cast<int>(k);
        }
    }
    vertices.push_back({piece, sample.position, sample.normal});
    return static_cast<int>(vertices.size() - 1);
}

// One band of a patch as a strip, u ascending or descending, winding counter-clockwise seen from
// the outward side. Consecutive quads share an edge, so the strip has 2 * GRID indices.
std::vector<int> bandStrip(const Grid& g, int j, bool flipped, bool descending) {
    std::vector<int> strip;
    for (int step = 0; step < GRID; ++step) {
        const int i = descending ? GRID - 1 - step : step;
        // Ascending u with the outward side along du x dv wants the far row first.
        const bool farFirst = flipped == descending;
        strip.push_back(farFirst ? g[i][j + 1] : g[i][j]);
        strip.push_back(farFirst ? g[i][j] : g[i][j + 1]);
    }
    return strip;
}

bool startsWith(const std::vector<int>& chain, const std::vector<int>& strip) {
    const size_t n = chain.size();
    return chain[n - 2] == strip[0] && chain[n - 1] == strip[1];
}

// Joins band strips that continue one another across patch seams (the end edge of one is the
// start edge of the next) into longer strips. Strips keep an even length, so joining never
// flips the winding.
std::vector<Run> chainStrips(std::vector<std::array<std::vector<int>, 2>> bands) {
    std::vector<Run> runs;
    std::vector<bool> used(bands.size(), false);
    for (size_t first = 0; first < bands.size(); ++first) {
        if (used[first]) {
            continue;
        }
        used[first] = true;
        std::vector<int> chain = bands[first][0];
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < bands.size() && !grew; ++k) {
                for (int direction = 0; direction < 2 && !used[k]; ++direction) {
                    if (startsWith(chain, bands[k][direction])) {
                        chain.insert(chain.end(), bands[k][direction].begin() + 2,
                                     bands[k][direction].end());
                        used[k] = true;
                        grew = true;
                    }
                }
            }
        }
        // A closed ring ends where it began; the last pair repeats the first and is kept, since
        // the strip needs it to close the last quad.
        runs.push_back({true, chain});
    }
    return runs;
}

Mesh tessellate(const std::vector<Patch>& patches) {
    // The raw surface, for telling outside from inside.
    std::vector<Triangle> surface;
    std::vector<std::array<std::array<Vec, GRID>, GRID>> positions(patches.size());
    for (size_t k = 0; k < patches.size(); ++k) {
        for (int i = 0; i < GRID; ++i) {
            for (int j = 0; j < GRID; ++j) {
                Vec du, dv;
                evaluate(patches[k], i / 10.0, j / 10.0, positions[k][i][j], du, dv);
            }
        }
        for (int i = 0; i + 1 < GRID; ++i) {
            for (int j = 0; j + 1 < GRID; ++j) {
                const auto& p = positions[k];
                surface.push_back({p[i][j], p[i + 1][j], p[i + 1][j + 1]});
                surface.push_back({p[i][j], p[i + 1][j + 1], p[i][j + 1]});
            }
        }
    }

    Mesh mesh;
    std::vector<Grid> grids(patches.size());
    std::vector<bool> flipped(patches.size());
    for (size_t k = 0; k < patches.size(); ++k) {
        Vec centre, du, dv;
        evaluate(patches[k], 0.5, 0.5, centre, du, dv);
        const Vec n = patchNormal(patches[k], 0.5, 0.5);
        flipped[k] = !isOutside(centre + 1e-3 * n, surface);
        for (int i = 0; i < GRID; ++i) {
            for (int j = 0; j < GRID; ++j) {
                Vec normal = patchNormal(patches[k], i / 10.0, j / 10.0);
                if (flipped[k]) {
                    normal = -1.0 * normal;
                }
                grids[k][i][j] =
                    weld(mesh.vertices, patches[k].piece, {positions[k][i][j], normal});
            }
        }
    }

    for (int piece = 0; piece < PIECE_COUNT; ++piece) {
        std::vector<std::array<std::vector<int>, 2>> bands;
        for (size_t k = 0; k < patches.size(); ++k) {
            if (patches[k].piece != piece) {
                continue;
            }
            for (int j = 0; j + 1 < GRID; ++j) {
                bands.push_back({bandStrip(grids[k], j, flipped[k], false),
                                 bandStrip(grids[k], j, flipped[k], true)});
            }
        }
        const std::vector<Run> runs = chainStrips(bands);
        mesh.runs.insert(mesh.runs.end(), runs.begin(), runs.end());
    }
    return mesh;
}

// The mirror patches (z and -z) are evaluated in different orders and can differ in the last bits,
// which rounding to six digits would turn into visible asymmetry. Each vertex on the -z side takes
// the exact mirror image of its partner.
void symmetrize(std::vector<Vertex>& vertices) {
    for (Vertex& minus : vertices) {
        if (minus.position.z >= 0) {
            continue;
        }
        for (const Vertex& plus : vertices) {
            const Vec mirror{plus.position.x, plus.position.y, -plus.position.z};
            if (plus.piece == minus.piece && plus.position.z > 0 &&
                length(mirror - minus.position) < WELD_DISTANCE) {
                minus.position = mirror;
                const Vec n = normalized(plus.normalSum);
                minus.normalSum = {n.x, n.y, -n.z};
                break;
            }
        }
    }
    for (Vertex& v : vertices) {
        if (std::fabs(v.position.z) < WELD_DISTANCE) {
            v.position.z = 0.0;
            v.normalSum.z = 0.0;
        }
    }
}

// Numbers the vertices by increasing x (then y, z) and rewrites the runs to match.
void renumber(Mesh& mesh) {
    symmetrize(mesh.vertices);
    std::vector<int> order(mesh.vertices.size());
    for (size_t k = 0; k < order.size(); ++k) {
        order[k] = static_cast<int>(k);
        mesh.vertices[k].position = rounded(mesh.vertices[k].position);
        mesh.vertices[k].normalSum = finalNormal(mesh.vertices[k].normalSum);
    }
    auto key = [&](int k) {
        const Vertex& v = mesh.vertices[k];
        return std::make_tuple(v.position.x, v.position.y, v.position.z, v.normalSum.x,
                               v.normalSum.y, v.normalSum.z);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<int> number(order.size());
    std::vector<Vertex> sorted;
    for (size_t k = 0; k < order.size(); ++k) {
        number[order[k]] = static_cast<int>(k);
        sorted.push_back(mesh.vertices[order[k]]);
    }
    mesh.vertices = sorted;
    for (Run& run : mesh.runs) {
        for (int& index : run.indices) {
            index = number[index];
        }
    }
}

std::string number6(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) {
        s += ".0";
    }
    return s + "f";
}

bool writeSource(const Mesh& mesh, const char* path) {
    std::ostringstream out;
    size_t indexCount = 0;
    for (const Run& run : mesh.runs) {
        indexCount += run.indices.size();
    }
    out << "// Generated by tools/teapot/generate_teapot_mesh.cpp from "
           "tools/teapot/teapot-patches.txt.\n"
           "// Do not edit; regenerate with the aacube-teapot-mesh tool.\n"
           "// clang-format off\n"
           "#include \"scene/model_mesh.h\"\n\n"
        << "const int MODEL_VERTEX_COUNT = " << mesh.vertices.size() << ";\n"
        << "const int MODEL_INDEX_COUNT = " << indexCount << ";\n"
        << "const int MODEL_DRAW_COUNT = " << mesh.runs.size() << ";\n\n";
    for (int which = 0; which < 2; ++which) {
        out << (which == 0 ? "const GLfloat modelVertices[] = {\n"
                           : "const GLfloat modelNormals[] = {\n");
        for (const Vertex& v : mesh.vertices) {
            const Vec value = which == 0 ? v.position : v.normalSum;
            out << "    " << number6(value.x) << ", " << number6(value.y) << ", "
                << number6(value.z) << ",\n";
        }
        out << "};\n\n";
    }
    out << "const GLushort modelIndices[] = {\n";
    for (const Run& run : mesh.runs) {
        for (size_t k = 0; k < run.indices.size(); k += 12) {
            out << "   ";
            for (size_t m = k; m < std::min(k + 12, run.indices.size()); ++m) {
                out << " " << run.indices[m] << ",";
            }
            out << "\n";
        }
    }
    out << "};\n\n"
           "const ModelRun modelDrawList[] = {\n";
    for (const Run& run : mesh.runs) {
        out << "    {" << (run.strip ? "GL_TRIANGLE_STRIP" : "GL_TRIANGLES") << ", "
            << run.indices.size() << "},\n";
    }
    out << "};\n";

    std::ofstream file(path, std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: aacube-teapot-mesh PATCHES.txt OUTPUT.cpp\n";
        return 2;
    }
    std::vector<Patch> patches;
    if (!readPatches(argv[1], patches)) {
        return 1;
    }
    Mesh mesh = tessellate(patches);
    renumber(mesh);
    if (!writeSource(mesh, argv[2])) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
