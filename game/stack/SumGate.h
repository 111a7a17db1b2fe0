// SumGate: a marker kept on some gate objects; it has no settings and no behaviour.
#pragma once

#include "engine/scene/Component.h"

class SumGate : public engine::Behaviour {};
