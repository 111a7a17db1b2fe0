// Registers the game's screen components (settings panel, tap area, progress bar, win page,
// recording aid, boot loader, tutorial) with the type registry. Called once by app/ and by tests.
#pragma once

void RegisterGameUiTypes();
