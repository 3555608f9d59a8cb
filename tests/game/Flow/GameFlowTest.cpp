#include "GameFixture.h"

TEST_F(GameFixture, FirstStartShowsConsentThenMenu) {
    ASSERT_TRUE(RunUntil([&] { return FindObject("GDPRWindow") != nullptr; }, 5.f));
    Run(0.5f);
    Shot("01_consent");
    Tap("GDPRWindow", "AcceptButton");
    Run(3.f);
    Shot("02_menu");
    Tap("MainMenu", "PlayButton");
    Run(1.f);
    Shot("03_playing");
}
