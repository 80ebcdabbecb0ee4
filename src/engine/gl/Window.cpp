#include "engine/gl/Window.h"

#include <SDL.h>
#include "engine/gl/GlApi.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gl/SoftwareRenderer.h"

namespace engine {

namespace {

enum PointerKind { kPress, kMove, kRelease };

std::optional<Key> MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    w->sdlStarted_ = true;
#if defined(__EMSCRIPTEN__)
    const bool es = true;  // a browser's WebGL2 is OpenGL ES 3.0 and nothing else
#else
    const bool es = options.dialect == GlDialect::Es;
#endif
    w->dialect_ = es ? GlDialect::Es : GlDialect::Core;
    const char* wanted = es ? "an OpenGL ES 3.0" : "an OpenGL 3.3 core";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    auto create = [&](int samples, Uint32 shown, SDL_Window*& window, SDL_GLContext& context) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags | shown);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
    };
    // On a desktop context, a plain one first, in a hidden window: it tells what driver this is. A
    // software rasteriser keeps it, since there four samples a pixel cost about four times the
    // frame's CPU, and asking for them doubles its start-up. Any other driver gets a new window
    // with 4x multisampling, which smooths the low-poly edges, or keeps the plain one if it cannot.
    // The ES dialect is the browser's, which has one canvas and one context: it gets the plain one
    // straight away.
    SDL_GLContext context = nullptr;
    create(0, es && !options.hidden ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN, w->window_, context);
    w->context_ = context;
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!w->context_) {
        error = std::string("cannot create ") + wanted + " context: " + SDL_GetError();
        return nullptr;
    }
    if (!LoadGlFunctions(error)) return nullptr;
    if (!es && !IsSoftwareRenderer()) {
        SDL_Window* smooth = nullptr;
        SDL_GLContext smoothContext = nullptr;
        create(4, options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN, smooth, smoothContext);
        if (smoothContext) {
            SDL_GL_DeleteContext(w->context_);
            SDL_DestroyWindow(w->window_);
            w->window_ = smooth;
            w->context_ = smoothContext;
            if (!LoadGlFunctions(error)) return nullptr;
        } else {
            if (smooth) SDL_DestroyWindow(smooth);
            SDL_GL_MakeCurrent(w->window_, w->context_);
        }
    }
    if (!options.hidden) SDL_ShowWindow(w->window_);
    const GlVersion version = CurrentGlVersion();
    if (version.es != es || !version.AtLeast(3, es ? 0 : 3)) {
        error = std::string("the OpenGL driver did not give ") + wanted + " context";
        return nullptr;
    }
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Window::glRenderer() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "";
}

void Window::FeedPointer(Scene& scene, int windowX, int windowY, int kind) {
    // Window coordinates run top-down in points; the game's run bottom-up in drawable pixels.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    Vec2 p(windowX * sx, dh - windowY * sy);
    if (kind == kPress)
        scene.input.PointerPress(p);
    else if (kind == kMove)
        scene.input.PointerMove(p);
    else
        scene.input.PointerRelease(p);
}

bool Window::PumpEvents(Scene& scene) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        scene.input.FocusChange(false);
                        primaryFinger_ = -1;  // its lift may never come; the next touch leads
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: scene.input.FocusChange(true); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                scene.input.FocusChange(false);
                primaryFinger_ = -1;
                break;
            case SDL_APP_DIDENTERFOREGROUND: scene.input.FocusChange(true); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; their mouse copies are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                FeedPointer(scene, e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN ? kPress : kRelease);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                FeedPointer(scene, e.motion.x, e.motion.y, kMove);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.type == SDL_FINGERDOWN && primaryFinger_ < 0) primaryFinger_ = e.tfinger.fingerId;
                if (e.tfinger.fingerId != primaryFinger_) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                int kind = e.type == SDL_FINGERDOWN ? kPress : e.type == SDL_FINGERUP ? kRelease : kMove;
                FeedPointer(scene, static_cast<int>(e.tfinger.x * ww), static_cast<int>(e.tfinger.y * wh), kind);
                if (kind == kRelease) primaryFinger_ = -1;
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                // F11 belongs to the window, as on most desktop programs; the game never sees it.
                if (e.key.keysym.sym == SDLK_F11) {
                    if (e.type == SDL_KEYDOWN) ToggleFullscreen();
                    break;
                }
                if (auto key = MapKey(e.key.keysym.sym)) {
                    if (e.type == SDL_KEYDOWN)
                        scene.input.KeyPress(*key);
                    else
                        scene.input.KeyRelease(*key);
                }
                break;
            default: break;
        }
    }
    scene.screen.width = drawableWidth();
    scene.screen.height = drawableHeight();
    return open;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::ToggleFullscreen() {
    // Desktop fullscreen: the window covers the screen at the desktop's own mode, so switching is
    // quick and the drawable size (and with it scene.screen) simply grows.
    bool wanted = !fullscreen();
    if (wanted) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("The window cannot switch fullscreen: ") + SDL_GetError());
        return false;
    }
    // Without a window manager (or with one that forgets) nothing gives the window its old size back.
    if (!wanted && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    return true;
}

void Window::Present() {
    // A swap of an off-screen surface may be a no-op, so the driver would keep queueing every
    // frame's commands; flushing hands each finished frame over to it.
    glFlush();
    SDL_GL_SwapWindow(window_);
    if (targetFrameRate_ <= 0) return;
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t period = freq / static_cast<std::uint64_t>(targetFrameRate_);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // After a stall, start pacing afresh instead of rushing frames to catch up.
    if (nextFrameTicks_ == 0 || now > nextFrameTicks_ + period) nextFrameTicks_ = now;
    nextFrameTicks_ += period;
    while ((now = SDL_GetPerformanceCounter()) < nextFrameTicks_) {
        std::uint64_t ms = (nextFrameTicks_ - now) * 1000 / freq;
        SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
    }
}

}  // namespace engine
