/*
 * Builds the table that ties type and member names, as strings, to the C++ classes. Each Register
 * call opens an entry, and the Field and Operation calls chained to it fill that entry: Field
 * takes a pointer to a data member, Operation a pointer to a method. BtnPulse's counter and phase
 * flags, for example, are private running state and have no entry. A component added to this table
 * needs its header above and its own chain below.
 */
#include "game/fx/FxTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/fx/AnimateToCorner.h"
#include "game/fx/BtnPulse.h"
#include "game/fx/ExpandByTime.h"
#include "game/fx/Fade.h"
#include "game/fx/MoveToCorner.h"
#include "game/fx/ParticlePool.h"
#include "game/fx/RisingScoresPool.h"
#include "game/fx/RisingText.h"
#include "game/fx/ScaleUpOnCoinCollect.h"
#include "game/fx/ScaleUpOnEnable.h"
#include "game/fx/ScoreCounter.h"
#include "game/fx/ShineImage.h"
#include "game/fx/SoundManager.h"

void RegisterFxTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // The field strings repeat the member names exactly, leading underscore and m_ prefix included.
  // Renaming a member changes the pointer, while the string has to stay for existing scene and
  // template files to match.
  registry.Register<ScaleUpOnEnable>("ScaleUpOnEnable")
      .Field("force", &ScaleUpOnEnable::force)
      .Field("_maxScale", &ScaleUpOnEnable::_maxScale)
      .Field("startScale", &ScaleUpOnEnable::startScale)
      .Field("stayThick", &ScaleUpOnEnable::stayThick)
      .Field("rb", &ScaleUpOnEnable::rb)
      .Field("m_speed", &ScaleUpOnEnable::m_speed)
      .Field("delayTimer", &ScaleUpOnEnable::delayTimer)
      .Field("dontUseStartScale", &ScaleUpOnEnable::dontUseStartScale)
      .Field("disable", &ScaleUpOnEnable::disable)
      .Operation("Scale", &ScaleUpOnEnable::Scale);
  registry.Register<ScaleUpOnCoinCollect>("ScaleUpOnCoinCollect")
      .Field("scaleSpeed", &ScaleUpOnCoinCollect::scaleSpeed)
      .Field("maxScale", &ScaleUpOnCoinCollect::maxScale);
  // currentRatio is a starting value, not a lasting setting: Update overwrites it on each frame of
  // a pulse, and with combo set OnEnable puts it back to 0.
  registry.Register<BtnPulse>("BtnPulse")
      .Field("combo", &BtnPulse::combo)
      .Field("approachSpeed", &BtnPulse::approachSpeed)
      .Field("growthBound", &BtnPulse::growthBound)
      .Field("shrinkBound", &BtnPulse::shrinkBound)
      .Field("currentRatio", &BtnPulse::currentRatio)
      .Field("wait", &BtnPulse::wait)
      .Field("waitCounter", &BtnPulse::waitCounter)
      .Field("waitSeconds", &BtnPulse::waitSeconds)
      .Field("otherScale", &BtnPulse::otherScale);
  // growSpeed defaults to 0, at which the object never grows, so a file has to give it a value. It
  // multiplies scaleVector on each axis: 2 with (1, 0, 0) adds 2 to x per second.
  registry.Register<ExpandByTime>("ExpandByTime")
      .Field("growSpeed", &ExpandByTime::growSpeed)
      .Field("scaleVector", &ExpandByTime::scaleVector)
      .Field("maxScale", &ExpandByTime::maxScale);
  registry.Register<ParticlePool>("ParticlePool")
      .Field("collectStack", &ParticlePool::collectStack)
      .Field("numberPs", &ParticlePool::numberPs)
      .Field("obstaParticle", &ParticlePool::obstaParticle)
      .Field("coinPs", &ParticlePool::coinPs)
      .Operation("ShowImage", &ParticlePool::ShowImage);
  registry.Register<RisingText>("RisingText")
      .Field("duration", &RisingText::duration)
      .Field("riseDuration", &RisingText::riseDuration)
      .Field("rise_speed", &RisingText::rise_speed)
      .Field("scaleSpeed", &RisingText::scaleSpeed)
      .Field("MaxFontsize", &RisingText::MaxFontsize)
      .Field("minus", &RisingText::minus)
      .Field("words", &RisingText::words)
      .Field("points", &RisingText::points)
      .Field("word", &RisingText::word)
      .Field("noise", &RisingText::noise)
      .Field("noiseFactor", &RisingText::noiseFactor)
      .Field("noiseMoveFactor", &RisingText::noiseMoveFactor)
      .Field("noiseMovement", &RisingText::noiseMovement)
      .Field("text", &RisingText::text)
      .Field("startPosition", &RisingText::startPosition)
      .Field("color", &RisingText::color)
      .Operation("Setup", &RisingText::Setup);
  registry.Register<RisingScoresPool>("RisingScoresPool")
      .Field("risingScore", &RisingScoresPool::risingScore)
      .Field("wordsScore", &RisingScoresPool::wordsScore);
  registry.Register<ScoreCounter>("ScoreCounter")
      .Field("score", &ScoreCounter::score)
      .Field("scoreText", &ScoreCounter::scoreText)
      .Field("extraScore", &ScoreCounter::extraScore)
      .Operation("AddScore", &ScoreCounter::AddScore);
  // One speed serves both the burst and the flight, in local units per second. The position of
  // target is read once, in Awake, so moving it later does not shift the goal; without rect,
  // Update does nothing.
  registry.Register<MoveToCorner>("MoveToCorner")
      .Field("target", &MoveToCorner::target)
      .Field("speed", &MoveToCorner::speed)
      .Field("rect", &MoveToCorner::rect);
  // The meter is the one value set from outside; the delays, burst reach and ease rates are fixed
  // in the component's code.
  registry.Register<AnimateToCorner>("AnimateToCorner").Field("meter", &AnimateToCorner::meter);
  // The name FadeCoro is bound to StartFade, not to the routine so named: a routine has to be
  // handed to StartCoroutine to run, and StartFade does that.
  registry.Register<Fade>("Fade")
      .Field("textToFade", &Fade::textToFade)
      .Field("speed", &Fade::speed)
      .Operation("FadeCoro", &Fade::StartFade)
      .Operation("DisableCoro", &Fade::DisableCoro);
  registry.Register<ShineImage>("ShineImage")
      .Field("moveUp", &ShineImage::moveUp)
      .Field("moveSpeed", &ShineImage::moveSpeed)
      .Field("startPos", &ShineImage::startPos);
  registry.Register<SoundManager>("SoundManager")
      .Field("stackDownSound", &SoundManager::stackDownSound)
      .Field("levelWin", &SoundManager::levelWin)
      .Field("failSound", &SoundManager::failSound)
      .Field("buttonClick", &SoundManager::buttonClick)
      .Field("hitObstaSound", &SoundManager::hitObstaSound)
      .Field("stackUpSounds", &SoundManager::stackUpSounds)
      .Field("levelEndScreenSound", &SoundManager::levelEndScreenSound)
      .Operation("ButtonSound", &SoundManager::ButtonSound)
      .Operation("LevelEndScreen", &SoundManager::LevelEndScreen)
      .Operation("PlayFootSteps", &SoundManager::PlayFootSteps)
      .Operation("StopFootSteps", &SoundManager::StopFootSteps)
      .Operation("PlayStackSound", &SoundManager::PlayStackSound)
      .Operation("StopSounds", &SoundManager::StopSounds);
}
