#pragma once

// Clips and animator controllers written as XML, as effect and piece templates hold them:
//
//   <AnimationClip name="box_open" wrap="Once">
//     <Curve path="Lid" property="Rotation"><Key time="0" value="0"/><Key time="0.5" value="90"/></Curve>
//     <Sprites path="Lid"><Key time="0" sprite="box_closed"/><Key time="0.25" sprite="box_open"/></Sprites>
//     <Event time="0.3" handler="OnOpened"/>
//   </AnimationClip>
//
//   <AnimatorController default="Closed">
//     <Parameter name="Open" type="Trigger"/>
//     <State name="Closed"/>
//     <State name="Opening" clip="box_open" speed="1" loop="false"/>
//     <Transition from="Closed" to="Opening"><Condition parameter="Open"/></Transition>
//   </AnimatorController>
//
// A key without tangents gets the slopes of its neighbours, so keys alone draw a smooth line; `linear="true"` on a
// curve draws straight lines between its keys. A state names its clip, or holds one inside it. A transition without
// `from` leaves any state. Every mistake is an error that names the source and the line.

#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class AnimationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SpriteLookup = std::function<const Sprite*(std::string_view name)>;
using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;

// `source` names the file in error messages.
std::shared_ptr<AnimationClip> ReadAnimationClip(std::string_view xml, const SpriteLookup& sprites,
                                                 std::string_view source);
std::shared_ptr<AnimatorController> ReadAnimatorController(std::string_view xml, const SpriteLookup& sprites,
                                                           const ClipLookup& clips, std::string_view source);

} // namespace Engine
