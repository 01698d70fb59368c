#include "platform/gfx_gl_handover.h"

#include <cstring>

namespace gfx {

void HandOver::Init()
{
    // Other drivers hand their work over by themselves.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    enabled_ = renderer && std::strstr(renderer, "llvmpipe");
}

void HandOver::Release()
{
    glDeleteSync(handedOver_);
    handedOver_ = nullptr;
}

void HandOver::AfterDraw()
{
    constexpr int kFewestDraws = 8;
    if (!enabled_ || ++drawsSince_ < kFewestDraws) return;
    if (handedOver_ && glClientWaitSync(handedOver_, 0, 0) == GL_TIMEOUT_EXPIRED) return;
    glDeleteSync(handedOver_);
    handedOver_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);  // flushes, and marks where
    drawsSince_ = 0;
}

}  // namespace gfx
