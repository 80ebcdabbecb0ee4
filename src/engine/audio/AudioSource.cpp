/*
 * Ties a component's clip and settings to one backend voice, opened the first time something is to
 * be played. The playing calls go through Voice, which finds the scene's AudioSystem and registers
 * there. sent_ remembers the settings last handed to the backend, so ApplySettings can run every
 * frame and make a call only after a change.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSystem* AudioSource::System() const { return scene().GetSystem<AudioSystem>(); }

bool AudioSource::Voice() {
    if (voice_ >= 0) return true;
    system_ = System();
    if (!system_) return false;
    voice_ = system_->Register(*this);
    sent_ = Wanted();
    if (voice_ >= 0) system_->backend().Apply(voice_, sent_);
    return voice_ >= 0;
}

void AudioSource::Play() {
    // Not gated on the enable hook having run: a manager may start its sources while the
    // batch that made them is still being enabled.
    if (!clip || !enabled() || !gameObject().activeInHierarchy() || !Voice()) return;
    // Play hands the settings over itself, so recording them here leaves ApplySettings nothing to
    // repeat.
    sent_ = Wanted();
    system_->backend().Play(voice_, clip, sent_);
}

void AudioSource::Stop() {
    if (voice_ < 0 || !system_) return;
    system_->backend().Stop(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !enabled() || !gameObject().activeInHierarchy() || !Voice()) return;
    ApplySettings();
    // The scale goes into a copy, so it affects this one-shot alone: volume 0.5 with a scale of
    // 0.5 plays at 0.25, while sent_ keeps 0.5.
    VoiceSettings s = sent_;
    s.volume *= volumeScale;
    system_->backend().PlayOneShot(voice_, oneShot, s);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && system_ && system_->backend().IsPlaying(voice_); }

void AudioSource::ApplySettings() {
    if (voice_ < 0 || !system_) return;
    const VoiceSettings want = Wanted();
    if (want == sent_) return;
    sent_ = want;
    system_->backend().Apply(voice_, sent_);
}

void AudioSource::OnCreate() {
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() {
    if (isPlaying()) Stop();
}

void AudioSource::OnDestroy() {
    if (voice_ >= 0 && system_) system_->Unregister(*this, voice_);
    // With the voice back at -1, later calls to Stop and ApplySettings return early.
    voice_ = -1;
}

}  // namespace engine
