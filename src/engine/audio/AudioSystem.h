#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class AudioSource;
class Scene;

// The scene's sound service: audio sources play through it on one backend. A scene without it
// is silent (its sources do nothing).
class AudioSystem : public SceneSystem {
public:
    AudioSystem(Scene& scene, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The backend a program normally wants: silent for headless runs, else SDL2_mixer.
    static std::unique_ptr<AudioBackend> MakeBackend(bool headless);

    AudioBackend& backend() const { return *backend_; }

    // Used by AudioSource.
    int Register(AudioSource& source);
    void Unregister(AudioSource& source, int voice);

    void OnInput() override;     // gives the backend the frame's clock
    void OnEndFrame() override;  // settings changed on the sources' fields reach the backend

private:
    Scene& scene_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
