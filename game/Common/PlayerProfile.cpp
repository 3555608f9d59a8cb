/*
 * Keeps the player's progress and settings in the key-value store through typed accessors.
 * Integers and booleans go through GetInt and SetInt, while skin states are floats under one key
 * per skin. Each setter ends in SaveUnlessBatched, which saves at once unless a Batch is open; the
 * outermost batch then saves for all of them. The open-batch count is a plain integer shared by
 * all profiles, so use them from one thread.
 */
#include "Common/PlayerProfile.h"

#include <fmt/format.h>

#include "Common/Constants.h"
#include "Common/Tolerance.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"

namespace Common {
namespace {
Engine::KeyValueStore& Store() {
    return Engine::KeyValueStore::Instance();
}
// Counts nested batches: with two open, closing the inner one leaves 1 and saves nothing, and
// closing the outer one reaches 0 and saves.
int g_openBatches = 0;
void SaveUnlessBatched() {
    if (g_openBatches == 0) Store().Save();
}
}  // namespace

PlayerProfile::Batch::Batch() {
    ++g_openBatches;
}
// Also runs when an exception leaves the scope, so a batch groups writes but does not roll them
// back.
PlayerProfile::Batch::~Batch() {
    Commit();
}

void PlayerProfile::Batch::Commit() {
    // Without this flag an explicit Commit followed by the destructor would lower the count twice
    // and end an outer batch early.
    if (!_open) return;
    _open = false;
    if (--g_openBatches == 0 && Store().HasUnsavedChanges()) Store().Save();
}

void PlayerProfile::Initialize() {
    // Skin 1 is the default selection, so it has to be owned from the first start. The check
    // avoids a needless write later.
    if (!IsSkinOwned(1)) OwnSkin(1);
    // The flag lives in the persistent store, so it would otherwise carry over from the previous
    // session.
    SetAnyLevelPlayedInSession(false);
}

// Index 3 gives "skin_3". Stored progress is found by this text, so changing the format would
// orphan it.
std::string PlayerProfile::SkinKey(int index) {
    return fmt::format("{0}{1}", SkinStateStartDataName, index);
}

int PlayerProfile::GetInt(const char* key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void PlayerProfile::SetInt(const char* key, int value) {
    Store().SetInt(key, value);
    SaveUnlessBatched();
}

// Stored as 0 / 1; only an exact 1 reads as true.
bool PlayerProfile::GetBool(const char* key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void PlayerProfile::SetBool(const char* key, bool value) {
    SetInt(key, value ? 1 : 0);
}

int PlayerProfile::LevelNumber() const {
    return GetInt(Constants::LevelNumberDataName, 1);
}
void PlayerProfile::SetLevelNumber(int value) {
    SetInt(Constants::LevelNumberDataName, value);
}
int PlayerProfile::LevelIndex() const {
    return GetInt(Constants::LevelIndexDataName, 0);
}
void PlayerProfile::SetLevelIndex(int value) {
    SetInt(Constants::LevelIndexDataName, value);
}
int PlayerProfile::LevelsLoop() const {
    return GetInt(Constants::LevelsLoopDataName, 1);
}
void PlayerProfile::SetLevelsLoop(int value) {
    SetInt(Constants::LevelsLoopDataName, value);
}
int PlayerProfile::StartedLevelsCount() const {
    return GetInt(Constants::StartedLevelsCountDataName, 0);
}
void PlayerProfile::SetStartedLevelsCount(int value) {
    SetInt(Constants::StartedLevelsCountDataName, value);
}
int PlayerProfile::SelectedSkin() const {
    return GetInt(SelectedSkinDataName, 1);
}
void PlayerProfile::SetSelectedSkin(int value) {
    SetInt(SelectedSkinDataName, value);
}

bool PlayerProfile::AnyLevelPlayedInSession() const {
    return GetBool(AnyLevelPlayedInSessionDataName, false);
}
void PlayerProfile::SetAnyLevelPlayedInSession(bool value) {
    SetBool(AnyLevelPlayedInSessionDataName, value);
}
bool PlayerProfile::CanUseFreeSkinOffer() const {
    return GetBool(CanUseFreeSkinOfferDataName, true);
}
void PlayerProfile::SetCanUseFreeSkinOffer(bool value) {
    SetBool(CanUseFreeSkinOfferDataName, value);
}
bool PlayerProfile::IsCurrentLevelComplete() const {
    return GetBool(CurrentLevelCompleteDataName, false);
}
void PlayerProfile::SetIsCurrentLevelComplete(bool value) {
    SetBool(CurrentLevelCompleteDataName, value);
}
bool PlayerProfile::IsVibrationEnabled() const {
    return GetBool(VibrationEnabledDataName, true);
}
void PlayerProfile::SetIsVibrationEnabled(bool value) {
    SetBool(VibrationEnabledDataName, value);
}
bool PlayerProfile::IsSoundsEnabled() const {
    return GetBool(SoundsEnabledDataName, true);
}
void PlayerProfile::SetIsSoundsEnabled(bool value) {
    SetBool(SoundsEnabledDataName, value);
}

// A state from 0 to below 1 is unlock progress, 1 is unlocked and 2 is owned. Although const, this
// can write to the store when it repairs a value. Rounding slightly above 2 is accepted and
// returned unchanged.
float PlayerProfile::SkinState(int index) const {
    const std::string key = SkinKey(index);
    const float stored = Store().GetFloat(key, 0.f);
    if ((stored >= 0.f && stored <= OwnedState) || Approximately(stored, OwnedState)) return stored;
    // A damaged value must neither hide the skin nor lock it for ever: the nearest valid state,
    // written back so it is said once.
    const float nearest = stored > OwnedState ? OwnedState : 0.f;
    Engine::Log::Warning(
        fmt::format("PlayerProfile: stored state {} of skin {} is not a valid progress; read as {}", stored,
                    index, nearest));
    Store().SetFloat(key, nearest);
    Store().Save();
    return nearest;
}
bool PlayerProfile::IsSkinLocked(int index) const {
    return SkinState(index) < UnlockedState;
}
// True for the unlocked state alone: an owned skin, at 2, answers false here.
bool PlayerProfile::IsSkinUnlocked(int index) const {
    return Approximately(SkinState(index), UnlockedState);
}
bool PlayerProfile::IsSkinOwned(int index) const {
    return Approximately(SkinState(index), OwnedState);
}

// Overwrites any progress with the owned state and leaves the selected skin as it is.
void PlayerProfile::OwnSkin(int index) {
    Store().SetFloat(SkinKey(index), OwnedState);
    SaveUnlessBatched();
}

// Replaces the stored state and does not add to it: 0.25 followed by 0.5 leaves 0.5. The value is
// not checked here, and a smaller one would take an owned skin back to locked.
void PlayerProfile::UpdateSkinProgress(int index, float progress) {
    Store().SetFloat(SkinKey(index), progress);
    SaveUnlessBatched();
}

}  // namespace Common
