/*
 * Plays keyframed clips on the transforms below the animator. Each update, Advance starts the
 * first transition that can fire, moves the clock on, and has Apply sample the current clip's
 * tracks and write them out. Begin resets the clock and, for a cross-fade, records the present
 * pose, which Apply then blends away from. The current clip is kept by name and looked up in the
 * controller whenever it is needed.
 */
#include "render/Animator.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"

namespace Engine {
namespace {

Vector3 Read(const Transform& t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition:
            return t.LocalPosition();
        case AnimatedProperty::LocalEulerAngles:
            return t.LocalEulerAngles();
        case AnimatedProperty::LocalScale:
            return t.LocalScale();
        case AnimatedProperty::Active:
            return Vector3(t.GetGameObject().ActiveSelf() ? 1.f : 0.f);
    }
    return Vector3(0.f);
}

// Euler angles blend the short way round, so a fade from 350 to -20 degrees does not spin.
Vector3 BlendAngles(Vector3 from, Vector3 to, float f) {
    // From 350 to -20 the difference is -370, which fmod brings to -10, so halfway the angle is
    // 345. fmod leaves a value between -360 and 360, so one correction by a full turn is enough.
    for (int k = 0; k < 3; ++k) {
        float d = std::fmod(to[k] - from[k], 360.f);
        if (d > 180.f) d -= 360.f;
        if (d < -180.f) d += 360.f;
        from[k] += d * f;
    }
    return from;
}

void Write(Transform& t, AnimatedProperty p, const Vector3& v) {
    switch (p) {
        case AnimatedProperty::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case AnimatedProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(v);
            break;
        case AnimatedProperty::LocalScale:
            t.SetLocalScale(v);
            break;
        case AnimatedProperty::Active: {
            bool on = v.x > 0.5f;
            // Apply writes on every update, so SetActive is called only when the state really
            // changes.
            if (t.GetGameObject().ActiveSelf() != on) t.GetGameObject().SetActive(on);
            break;
        }
    }
}

}  // namespace

// Keys must be in ascending time order. Times outside their range hold the first or last value.
// Between keys at 1 and 3 seconds, time 1.5 blends with f = 0.25.
Vector3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector3(0.f);
    if (time <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].first) {
            if (property == AnimatedProperty::Active) return keys[i - 1].second;  // steps, not blends
            float span = keys[i].first - keys[i - 1].first;
            float f = span > 0.f ? (time - keys[i - 1].first) / span : 1.f;
            return glm::mix(keys[i - 1].second, keys[i].second, f);
        }
    }
    return keys.back().second;
}

// The latest final key among the tracks, or 0 when no track has keys. It relies on the last key of
// each track being its latest.
float AnimationClip::Length() const {
    float length = 0.f;
    for (auto& t : tracks)
        if (!t.keys.empty()) length = std::max(length, t.keys.back().first);
    return length;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Read as unsigned so that bytes above 127 do not sign-extend into the upper bits of the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int(h);
}

// A trigger counts as set while its id is in the map. Clearing it erases the entry, and the stored
// bool is not read.
void Animator::SetTrigger(int id) {
    _triggers[id] = true;
}
void Animator::ResetTrigger(int id) {
    _triggers.erase(id);
}
bool Animator::GetTrigger(int id) const {
    return _triggers.count(id) != 0;
}
void Animator::SetInteger(int id, int value) {
    _integers[id] = value;
}

// A value set at run time hides the controller's first value, which itself stays unchanged. An id
// known to neither gives 0.
int Animator::GetInteger(int id) const {
    auto it = _integers.find(id);
    if (it != _integers.end()) return it->second;
    if (controller)
        for (auto& [name, value] : controller->integers)
            if (StringToHash(name) == id) return value;
    return 0;
}

// An unknown name leaves the current clip playing. Apply runs at once, so the first pose does not
// wait for the next update.
void Animator::Play(std::string_view clip) {
    if (!controller) return;
    if (const AnimationClip* c = controller->FindClip(clip)) {
        Begin(*c, 0.f);
        Apply();
    }
}

Transform* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &GetTransform();
    auto& cached = _paths[path];
    // An empty handle leads to a new search, so a path that found nothing is tried again on later
    // calls.
    if (Transform* t = cached.Get()) return t;
    Transform* found = GetTransform().Find(path);
    if (!found && path.find('/') == std::string::npos) found = GetTransform().RecursiveFindChild(path);
    cached = found;
    return found;
}

void Animator::Begin(const AnimationClip& clip, float fade) {
    _fades.clear();
    if (fade > 0.f) {
        // Reads the transforms as they are now, so this has to happen before Apply writes the new
        // clip. A transition that interrupts a fade therefore starts from the half-blended pose.
        for (auto& track : clip.tracks) {
            if (track.property == AnimatedProperty::Active) continue;
            if (Transform* t = Resolve(track.path))
                _fades.push_back({t, track.property, Read(*t, track.property)});
        }
    }
    _clipName = clip.name;
    _time = 0.f;
    _fadeTime = 0.f;
    _fadeLength = fade;
}

// True for an empty condition list.
bool Animator::Holds(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        int v = GetInteger(StringToHash(c.parameter));
        bool ok = c.mode == ConditionMode::Equals     ? v == c.value
                  : c.mode == ConditionMode::NotEqual ? v != c.value
                  : c.mode == ConditionMode::Greater  ? v > c.value
                                                      : v < c.value;
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (!controller) return;
    for (auto& t : controller->transitions) {
        const AnimationClip* clip = controller->FindClip(t.clip);
        if (!clip || !Holds(t)) continue;
        if (t.trigger.empty()) {
            // Without this, a transition with no trigger would restart its own clip on every
            // update.
            if (_clipName == t.clip) continue;
        } else {
            auto it = _triggers.find(StringToHash(t.trigger));
            if (it == _triggers.end()) continue;
            // Consumed only once the clip exists and the conditions hold, so until then the
            // trigger stays set for a later update.
            _triggers.erase(it);
        }
        Begin(*clip, t.duration);
        break;
    }
    const AnimationClip* clip = controller->FindClip(_clipName);
    if (!clip) return;
    // A negative step counts as zero, so a negative speed freezes the clip instead of rewinding
    // it. Fades run at the same speed as the clip.
    _time += std::max(0.f, dt * speed);
    _fadeTime += std::max(0.f, dt * speed);
    const float length = clip->Length();
    if (_time >= length && !clip->loop && !clip->next.empty()) {
        if (const AnimationClip* next = controller->FindClip(clip->next); next && next != clip) {
            // Tracks that the next clip lacks would otherwise stop short of their final values.
            Apply();  // the last pose of the finished clip first
            Begin(*next, 0.f);
        }
    }
    Apply();
}

void Animator::Apply() {
    const AnimationClip* clip = controller ? controller->FindClip(_clipName) : nullptr;
    if (!clip) return;
    const float length = clip->Length();
    float t = _time;
    // At time 5, a loop of length 2 samples at 1. A length of 0 is left out because fmod by zero
    // gives NaN.
    if (clip->loop && length > 0.f) t = std::fmod(t, length);
    // 0.1 seconds into a fade of 0.5 gives 0.2. A length of 0 counts as a finished fade.
    const float fade = _fadeLength > 0.f ? std::min(1.f, _fadeTime / _fadeLength) : 1.f;
    for (auto& track : clip->tracks) {
        Transform* target = Resolve(track.path);
        if (!target) continue;
        Vector3 v = track.Evaluate(t);
        if (fade < 1.f && track.property != AnimatedProperty::Active) {
            // A track with no recorded start value is written unblended.
            for (auto& f : _fades)
                if (f.target.Get() == target && f.property == track.property) {
                    v = track.property == AnimatedProperty::LocalEulerAngles ? BlendAngles(f.from, v, fade)
                                                                             : glm::mix(f.from, v, fade);
                    break;
                }
        }
        Write(*target, track.property, v);
    }
}

void Animator::Start() {
    // A clip started through Play before Start is kept.
    if (controller && _clipName.empty() && !controller->defaultClip.empty()) Play(controller->defaultClip);
}

void Animator::Update() {
    Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace Engine
