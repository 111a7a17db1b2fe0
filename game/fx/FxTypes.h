// Registers the feedback components with the type registry. Called once by app/ and by tests;
// a second call does nothing.
#pragma once

void RegisterFxTypes();
