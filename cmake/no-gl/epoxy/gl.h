// On the include path of the game and of the engine's GL-free parts, ahead of the system's
// headers: OpenGL belongs to the render backend in src/engine/gl alone.
#error "OpenGL header outside src/engine/gl: draw through the backend's components instead"
