/*
 * Describes the UI enums and components to the type registry under the names scene files use.
 * Enums map each name to its value; each component gets a builder on which its fields, properties
 * and callable operations are chained. The fields shared by graphics and by joysticks come from
 * helper templates that take the fresh builder and hand it back for more chaining.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Graphic's fields, in the registration of each concrete graphic.
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>&& builder) {
  // The casts turn pointers to Graphic's members into pointers to members of T, which compiles
  // only for a T derived from Graphic. Chain on the returned reference within the same statement,
  // since the builder may be a temporary.
  return builder.Field("color", static_cast<Color T::*>(&Graphic::color))
      .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
}

}  // namespace

void RegisterUiTypes() {
  RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial360", FillMethod::Radial360}});
  RegisterEnum<AxisOptions>("AxisOptions", {{"Both", AxisOptions::Both},
                                            {"Horizontal", AxisOptions::Horizontal},
                                            {"Vertical", AxisOptions::Vertical}});

  auto& registry = TypeRegistry::Get();
  registry.Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  // The anchored position is no field here because it is kept in the Transform's local x and y.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  GraphicFields(registry.Register<Image>("Image"))
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in scene files
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
  // Text's constructor turns raycastTarget off, whereas an Image starts with it on.
  GraphicFields(registry.Register<Text>("Text"))
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment);
  registry.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Operation("Press", &Button::Press);
  // Writing the isOn property goes through the quiet setter, so it runs no onValueChanged calls;
  // the SetIsOn operation does run them when the value changes.
  registry.Register<Toggle>("Toggle")
      .Field("interactable", &Toggle::interactable)
      .Field("graphic", &Toggle::graphic)
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
  JoystickFields(registry.Register<FixedJoystick>("FixedJoystick"));
}

}  // namespace engine
