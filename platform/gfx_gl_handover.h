#pragma once
// When the OpenGL device hands its draws over to llvmpipe's rasterisers. llvmpipe rasterises nothing
// of a target until the draws are handed over (a flush, a target switch, the read-back): left to
// that, its threads wait while the main thread prepares the frame's last and largest part, then the
// main thread waits while they draw it. So whenever they have finished what they were given, the
// draws made since are handed over, a few at least so that each hand-over is worth what it costs
// them. The picture stays the same; only when it is drawn changes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace gfx {

class HandOver {
public:
    void Init();  // with the device's context current: hands over only on llvmpipe, where it was measured
    void Release();
    void AfterDraw();  // after each draw that reached OpenGL

private:
    bool enabled_ = false;
    GLsync handedOver_ = nullptr;  // marks the end of the draws last handed over
    int drawsSince_ = 0;
};

}  // namespace gfx
