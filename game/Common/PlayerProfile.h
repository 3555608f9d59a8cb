#pragma once

#include <string>

#include "di/Interfaces.h"

namespace Common {

// The player's stored progress and settings. Nothing is cached: every read goes to the store
// with its default and every write is saved at once.
class PlayerProfile final : public Engine::IInitializable {
public:
    static constexpr float UnlockedState = 1.0f;
    static constexpr float OwnedState = 2.0f;

    PlayerProfile() = default;

    void Initialize() override;

    int LevelNumber() const;
    void SetLevelNumber(int value);
    int LevelIndex() const;
    void SetLevelIndex(int value);
    int LevelsLoop() const;
    void SetLevelsLoop(int value);
    int StartedLevelsCount() const;
    void SetStartedLevelsCount(int value);
    int SelectedSkin() const;
    void SetSelectedSkin(int value);

    bool AnyLevelPlayedInSession() const;
    void SetAnyLevelPlayedInSession(bool value);
    bool CanUseFreeSkinOffer() const;
    void SetCanUseFreeSkinOffer(bool value);
    bool IsCurrentLevelComplete() const;
    void SetIsCurrentLevelComplete(bool value);
    bool IsVibrationEnabled() const;
    void SetIsVibrationEnabled(bool value);
    bool IsSoundsEnabled() const;
    void SetIsSoundsEnabled(bool value);

    float SkinState(int index) const;
    bool IsSkinLocked(int index) const;
    bool IsSkinUnlocked(int index) const;
    bool IsSkinOwned(int index) const;
    void OwnSkin(int index);
    void UpdateSkinProgress(int index, float progress);

    // Writes made while a batch is open are saved together, in one transaction, when the outermost
    // batch commits (or closes): nothing is acknowledged before then, so nothing acknowledged is lost.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit();  // saves now, if this is the outermost batch; later writes save at once again

    private:
        bool _open = true;
    };

private:
    static constexpr const char* SelectedSkinDataName = "selectedSkin";
    static constexpr const char* AnyLevelPlayedInSessionDataName = "anyLevelPlayedInSession";
    static constexpr const char* CanUseFreeSkinOfferDataName = "canUseFreeSkinOffer";
    static constexpr const char* CurrentLevelCompleteDataName = "currentLevelComplete";
    static constexpr const char* VibrationEnabledDataName = "vibrationEnabled";
    static constexpr const char* SoundsEnabledDataName = "soundsEnabled";
    static constexpr const char* SkinStateStartDataName = "skin_";

    static std::string SkinKey(int index);
    static int GetInt(const char* key, int defaultValue);
    static void SetInt(const char* key, int value);
    static bool GetBool(const char* key, bool defaultValue);
    static void SetBool(const char* key, bool value);
};

}  // namespace Common
