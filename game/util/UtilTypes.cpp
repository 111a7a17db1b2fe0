/*
 * Enters QuenbryUtils in the type registry under the string "QuenbryUtils".
 */
#include "game/util/UtilTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/util/QuenbryUtils.h"

void RegisterUtilTypes() { engine::TypeRegistry::Get().Register<Quenbry::Utils::QuenbryUtils>("QuenbryUtils"); }
