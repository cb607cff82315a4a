// Test entry point for suites that need a real GL context: a freeglut window on the X server of
// $DISPLAY, current for the whole run. Listing the tests needs no display.
#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

class GlContextEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        int argc = 1;
        char name[] = "aacube-tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
        glutInitWindowSize(320, 240);
        glutCreateWindow(name);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlContextEnvironment);
    return RUN_ALL_TESTS();
}
