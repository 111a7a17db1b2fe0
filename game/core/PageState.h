// The screen the game shows: main menu, play, win screen or fail screen. GameManager enters one
// state at a time; the visible screens and GameManager::gameOver carry it.
#pragma once

#include <cstdint>

enum class PageState : std::int32_t { MainMenu = 0, Play = 1, LevelWin = 2, GameOver = 3 };
