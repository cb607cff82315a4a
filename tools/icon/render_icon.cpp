// aacube-icon DIR: renders the program's cube with the teapot on its faces, as the window shows
// it at start, on a transparent background, and writes DIR/aacube-N.png for every icon size N.
// Each size is drawn large with 4 samples a pixel and averaged down. The cube's visible edges
// are drawn dark, about an icon pixel wide, so that its white top shows on a light panel too; at
// the smallest sizes, where the teapot would be a blob, each face shows a plain yellow disc.
#include "app/extensions.h"
#include "app/frame.h"
#include "app/render_targets.h"
#include "app/window.h"
#include "framed_cube.h"
#include "gl_image.h"
#include "image_png.h"
#include "picture_tool.h"
#include "scene/cube.h"
#include "scene/model.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <GL/glut.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

using namespace ext;

namespace {

// Every size divides it, so that each icon pixel averages a whole block of drawn ones.
constexpr int DRAWN = 768;
constexpr int SIZES[] = {16, 24, 32, 48, 64, 128, 256};
// The moment of the spin the faces show; the teapot's spout and handle both show then.
constexpr double MOMENT_SECONDS = 3.0;
// The perspective of the window at start, a little milder: the whole cube stays in view.
constexpr float CAMERA_DISTANCE = 3.5f;
// The space left free on each side, a sixteenth of the picture's width as icon themes leave it,
// and the square within it that the cube's outline fills.
constexpr int MARGIN = DRAWN / 16;
constexpr Box ICON_BOX = {MARGIN, MARGIN, DRAWN - 2 * MARGIN, DRAWN - 2 * MARGIN};
// Below this size the faces show the simple picture.
constexpr int DETAILED_FROM = 32;
// The edges' colour, and their width at the largest sizes as a share of the drawn picture.
constexpr GLfloat EDGE_COLOR[4] = {0.2f, 0.2f, 0.22f, 1.0f};
constexpr float LARGEST_EDGE = 1.0f / 96.0f;
// The simple face: a pale ground with a disc of the teapot's colour in the middle.
constexpr int SIMPLE_FACE = 64;
constexpr float SIMPLE_DISC_RADIUS = 0.3f;
constexpr unsigned char SIMPLE_GROUND = 240;

// How one size is drawn.
struct Style {
    bool detailed;    // the teapot on the faces, or the simple face
    float edgeWidth;  // drawn pixels
};

Style styleFor(int size) {
    return {size >= DETAILED_FROM,
            std::max(static_cast<float>(DRAWN) / static_cast<float>(size), LARGEST_EDGE * DRAWN)};
}

// The simple face as a texture.
GLuint makeSimpleFace() {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < SIMPLE_FACE; ++y) {
        for (int x = 0; x < SIMPLE_FACE; ++x) {
            const float dx = (x + 0.5f) / SIMPLE_FACE - 0.5f;
            const float dy = (y + 0.5f) / SIMPLE_FACE - 0.5f;
            const bool disc = dx * dx + dy * dy <= SIMPLE_DISC_RADIUS * SIMPLE_DISC_RADIUS;
            for (int c = 0; c < 3; ++c) {
                rgba.push_back(disc ? static_cast<unsigned char>(MODEL_COLOR[c] * 255.0f + 0.5f)
                                    : SIMPLE_GROUND);
            }
            rgba.push_back(255);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIMPLE_FACE, SIMPLE_FACE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The cube's twelve edges, and its corners as points of the same width so that the wide lines
// meet without notches. Drawn over the faces, which the depth test lets hide the far edges.
void drawCubeEdges(float width) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4fv(EDGE_COLOR);
    glLineWidth(width);
    glPointSize(width);
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            GLfloat from[3];
            GLfloat to[3];
            const int a = (axis + 1) % 3;
            const int b = (axis + 2) % 3;
            from[axis] = -1.0f;
            to[axis] = 1.0f;
            from[a] = to[a] = (corner & 1) != 0 ? 1.0f : -1.0f;
            from[b] = to[b] = (corner & 2) != 0 ? 1.0f : -1.0f;
            glVertex3fv(from);
            glVertex3fv(to);
        }
    }
    glEnd();
    glBegin(GL_POINTS);
    for (int corner = 0; corner < 8; ++corner) {
        glVertex3f((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                   (corner & 4) != 0 ? 1.0f : -1.0f);
    }
    glEnd();
    glLineWidth(1.0f);
    glPointSize(1.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

// The window pass's cube with its faces showing `faces` and its edges drawn over them. The
// resolve averages the edge samples with the clear's black, so the picture comes back
// premultiplied; alpha is the opacity.
void drawIconCube(GLuint faces, float edgeWidth) {
    // The faces a little behind the edges drawn on them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    const GLuint programTexture = renderTexture;
    renderTexture = faces;
    drawTexturedCube();
    renderTexture = programTexture;
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawCubeEdges(edgeWidth);
}

// The averaged premultiplied colour divided by the averaged opacity, with that opacity.
Image icon(const Image& drawn, int size) {
    Image image = boxFilter(drawn, DRAWN / size);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const int a = image.rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            unsigned char& value = image.rgba[i + c];
            value =
                a == 0 ? 0 : static_cast<unsigned char>(std::min(255, (value * 255 + a / 2) / a));
        }
    }
    return image;
}

PicturesMade makeIcons(const std::string& dir) {
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    GLuint simpleFace = makeSimpleFace();
    bool written = true;
    bool drawnWell = true;
    for (int size : SIZES) {
        const Style style = styleFor(size);
        const GLuint faces = style.detailed ? renderTexture : simpleFace;
        const auto draw = [faces, style] { drawIconCube(faces, style.edgeWidth); };
        // Once small enough to see the whole outline, once framed.
        const Framing first = {0.5f, 0.0f, 0.0f};
        Framing framing;
        Image drawn = drawFramedCube(first, DRAWN, DRAWN, CAMERA_DISTANCE, draw);
        if (!isWellFormed(drawn) || !framingInto(drawn, first, ICON_BOX, framing) ||
            !isWellFormed(drawn = drawFramedCube(framing, DRAWN, DRAWN, CAMERA_DISTANCE, draw))) {
            std::cerr << "aacube-icon: drawing the cube failed\n";
            drawnWell = false;
            break;
        }
        written = written &&
                  writePng(icon(drawn, size), dir + "/aacube-" + std::to_string(size) + ".png");
    }
    glDeleteTextures(1, &simpleFace);
    if (!drawnWell) {
        return PicturesMade::Failed;
    }
    return written ? PicturesMade::Written : PicturesMade::NotWritten;
}

}  // namespace

const PictureTool PICTURE_TOOL = {"aacube-icon", 64, 64, makeIcons};
