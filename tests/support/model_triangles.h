#pragma once
// The model's triangles as the GL makes them from the draw list, decoded here on their own so that
// tests need not trust the drawing code's walk over the runs.

#include "scene/model_mesh.h"

#include <array>
#include <utility>
#include <vector>

struct MeshTriangle {
    int run;  // from 0, in draw order
    std::array<int, 3> v;
};

inline bool isDegenerate(const MeshTriangle& t) {
    return t.v[0] == t.v[1] || t.v[1] == t.v[2] || t.v[0] == t.v[2];
}

// Every triangle of every run, degenerate ones included. Triangle j of a strip is made of the
// indices at j, j + 1 and j + 2 of the run, the first two swapped when j is odd.
inline std::vector<MeshTriangle> decodeModelTriangles() {
    std::vector<MeshTriangle> triangles;
    int first = 0;
    for (int k = 0; k < MODEL_DRAW_COUNT; ++k) {
        const ModelRun run = modelDrawList[k];
        const GLushort* idx = modelIndices + first;
        if (run.mode == GL_TRIANGLE_STRIP) {
            for (int j = 0; j + 2 < run.count; ++j) {
                MeshTriangle t{k, {idx[j], idx[j + 1], idx[j + 2]}};
                if (j % 2 == 1) {
                    std::swap(t.v[0], t.v[1]);
                }
                triangles.push_back(t);
            }
        } else {
            for (int j = 0; j + 2 < run.count; j += 3) {
                triangles.push_back({k, {idx[j], idx[j + 1], idx[j + 2]}});
            }
        }
        first += run.count;
    }
    return triangles;
}
