/*
 * Connects a scene's audio sources to one backend and keeps the list of sources that have
 * registered. Sources register when they first need a voice and unregister when destroyed. In
 * between, the system passes the clock on at input time and has each source push its changed
 * settings at the end of the frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene, std::unique_ptr<AudioBackend> backend)
    : scene_(scene), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    // Gives the backend a clock before the first OnInput, for sounds started while the scene is
    // still being set up.
    backend_->BeginFrame(scene_.time.frameCount, scene_.time.realtimeSinceStartup);
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioBackend> AudioSystem::MakeBackend(bool headless) {
    if (headless) return std::make_unique<SilentAudioBackend>();
    return std::make_unique<SdlMixerAudioBackend>();
}

int AudioSystem::Register(AudioSource& source) {
    sources_.emplace_back(&source);
    return backend_->OpenVoice(source.name());
}

void AudioSystem::Unregister(AudioSource& source, int voice) {
    backend_->CloseVoice(voice);
    // Also drops references whose source is already gone.
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void AudioSystem::OnInput() { backend_->BeginFrame(scene_.time.frameCount, scene_.time.realtimeSinceStartup); }

void AudioSystem::OnEndFrame() {
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->ApplySettings();
}

}  // namespace engine
