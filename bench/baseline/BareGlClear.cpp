// The CPU floor of a window on this machine: SDL2 and an OpenGL 3.3 core context, nothing of the
// game, each frame a clear and a present, paced like the game's window (60 a second unless told).
// The windowed frame benchmark divides the game's CPU per frame by this program's.
//
// With --layer it also covers the screen once with flat-coloured triangles behind the depth
// test, in cells about the size of the game's ground facets: the least a frame of a 3D view can
// draw, as a stand-in that tells the driver's cost of one screen of shaded pixels.
//
//   bare-gl-clear [--size WxH] [--frames N] [--fps N] [--layer]   (--fps 0: unpaced)
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() { vColor = aColor; gl_Position = vec4(aPos, 1.0); }
)";
const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A grid of 12 x 20 cells over the screen, two triangles each, every triangle its own shade of green.
GLsizei BuildLayer() {
    constexpr int kColumns = 12, kRows = 20;
    std::vector<float> v;
    auto corner = [&](int x, int y, float shade) {
        v.insert(v.end(), {-1 + 2.0f * x / kColumns, -1 + 2.0f * y / kRows, 0.5f, 0.35f * shade, 0.65f * shade, 0.3f * shade});
    };
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const float a = 0.9f + 0.1f * static_cast<float>((x * 7 + y * 3) % 5) / 4, b = 1.9f - a;
            corner(x, y, a), corner(x + 1, y, a), corner(x + 1, y + 1, a);
            corner(x, y, b), corner(x + 1, y + 1, b), corner(x, y + 1, b);
        }
    GLuint program = glCreateProgram(), vao = 0, vbo = 0;
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_DEPTH_TEST);
    return static_cast<GLsizei>(v.size() / 6);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 450, height = 800, frames = 600, fps = 60;
    bool layer = false;
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--layer") == 0) {
            layer = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "bare-gl-clear: %s needs a value\n", argv[i]);
            return 2;
        }
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
        if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::atoi(argv[i + 1]);
            continue;
        }
        if (std::strcmp(argv[i], "--fps") == 0) {
            fps = std::atoi(argv[i + 1]);
            continue;
        }
        std::fprintf(stderr, "bare-gl-clear: unknown option %s\n", argv[i]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare-gl-clear: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare-gl-clear", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare-gl-clear: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    const GLsizei layerVertices = layer ? BuildLayer() : 0;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (layerVertices > 0) glDrawArrays(GL_TRIANGLES, 0, layerVertices);
        // As the game's window does: an off-screen swap may do nothing, so the frame is handed over.
        glFlush();
        SDL_GL_SwapWindow(window);
        if (fps <= 0) continue;
        next += freq / static_cast<Uint64>(fps);
        for (Uint64 now = SDL_GetPerformanceCounter(); now < next; now = SDL_GetPerformanceCounter()) {
            const Uint64 ms = (next - now) * 1000 / freq;
            SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
