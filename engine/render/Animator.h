#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"

namespace Engine {

class Transform;

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

// One property of one transform below the animator ("" is the animator's own), keyed over time.
struct AnimationTrack {
    std::string path;  // a child name or a '/' path; a bare name is also searched depth first
    AnimatedProperty property = AnimatedProperty::LocalEulerAngles;
    std::vector<std::pair<float, Vector3>> keys;  // time in seconds, value (Active: x > 0.5)
    Vector3 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::string next;  // played when a clip that does not loop ends (empty: hold the last pose)
    std::vector<AnimationTrack> tracks;
    float Length() const;
};

enum class ConditionMode { Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::Equals;
    int value = 0;
};

// From whatever plays, when the trigger is set (it is then consumed) and every condition holds.
// A transition without a trigger fires whenever its conditions hold and its clip is not playing.
struct AnimatorTransition {
    std::string trigger;
    std::vector<AnimatorCondition> conditions;
    std::string clip;
    float duration = 0.f;  // cross-fade from the pose at the moment of the transition
};

// The designers' data of an animator: clips, transitions in priority order, the clip to play when the
// animator starts, and integer parameters with their first values.
struct AnimatorController {
    std::vector<AnimationClip> clips;
    std::vector<AnimatorTransition> transitions;
    std::string defaultClip;
    std::unordered_map<std::string, int> integers;
    const AnimationClip* FindClip(std::string_view name) const;
};

// A small stand-in of an engine animator: trigger and integer parameters drive transitions between
// keyframed clips that move, turn, scale or (de)activate transforms below it. Triggers stay set until a
// transition consumes them, as in the engine the game was written for.
class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.f;
    bool useUnscaledTime = false;

    static int StringToHash(std::string_view name);

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // Starts a clip at once (no cross-fade).
    void Play(std::string_view clip);
    // The clip playing, or empty.
    const std::string& CurrentClip() const { return _clipName; }
    float CurrentTime() const { return _time; }

    // Evaluates transitions, advances by dt and applies the pose (Update does it with the frame's time).
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;

private:
    struct Fade {
        Handle<Transform> target;
        AnimatedProperty property;
        Vector3 from;
    };
    void Begin(const AnimationClip& clip, float fade);
    bool Holds(const AnimatorTransition& t) const;
    void Apply();
    Transform* Resolve(const std::string& path);

    std::unordered_map<int, bool> _triggers;
    std::unordered_map<int, int> _integers;
    std::string _clipName;
    float _time = 0.f;
    float _fadeTime = 0.f;
    float _fadeLength = 0.f;
    std::vector<Fade> _fades;
    std::unordered_map<std::string, Handle<Transform>> _paths;
};

}  // namespace Engine
