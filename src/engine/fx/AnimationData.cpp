/*
 * Builds clips and animator controllers from XML. A `Reader` parses the text and hands out checked
 * attribute values, and the functions below it walk the elements and fill the objects. Whatever
 * doesn't fit is thrown as an `AnimationDataError` with source and line, so a caller gets a
 * complete object or none. Sprites and clips kept elsewhere are found by name through the lookups
 * passed in.
 */
#include "engine/fx/AnimationData.h"

#include "engine/core/Enum.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

namespace Engine {

namespace {

// Keeps views of the XML and the source name, not copies, so both must outlive the reader. The
// results own their strings and don't depend on it.
class Reader {
public:
    Reader(std::string_view xml, std::string_view source) : m_xml(xml), m_source(source)
    {
        // pugixml parses a copy of its own here, which leaves `m_xml` as it was for `Error` to
        // count lines in.
        const pugi::xml_parse_result result = m_document.load_buffer(xml.data(), xml.size());
        if (!result)
            throw Error(result.offset, result.description());
    }

    pugi::xml_node Root(std::string_view name) const
    {
        // A document without an element gives a null node with an empty name, which fails the
        // comparison too.
        const pugi::xml_node root = m_document.document_element();
        if (name != root.name())
            throw Error(root, "expected <" + std::string(name) + ">, found <" + root.name() + ">");
        return root;
    }

    AnimationDataError Error(ptrdiff_t offset, const std::string& message) const
    {
        const auto end = static_cast<size_t>(std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(m_xml.size())));
        const auto line = 1 + std::count(m_xml.begin(), m_xml.begin() + static_cast<ptrdiff_t>(end), '\n');
        return AnimationDataError(std::string(m_source) + ":" + std::to_string(line) + ": " + message);
    }
    AnimationDataError Error(const pugi::xml_node& node, const std::string& message) const
    {
        return Error(node.offset_debug(), message);
    }

    std::string Text(const pugi::xml_node& node, const char* attribute, bool required = false) const
    {
        const pugi::xml_attribute found = node.attribute(attribute);
        if (!found && required)
            throw Error(node, std::string("<") + node.name() + "> needs " + attribute);
        // A missing attribute reads as empty text, so callers treat empty as not given.
        return found.value();
    }

    // Without a fallback the attribute is required. A fallback stands in only for a missing
    // attribute, not for one that can't be read.
    float Number(const pugi::xml_node& node, const char* attribute, std::optional<float> fallback = {}) const
    {
        const pugi::xml_attribute found = node.attribute(attribute);
        if (!found) {
            if (!fallback)
                throw Error(node, std::string("<") + node.name() + "> needs " + attribute);
            return *fallback;
        }
        const std::string_view text = found.value();
        float value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be used up, so "1.5s" is refused rather than read as 1.5.
        // `from_chars` ignores the locale, so the decimal sign is a point everywhere.
        if (error != std::errc() || end != text.data() + text.size())
            throw Error(node, std::string(attribute) + " is not a number: \"" + std::string(text) + "\"");
        return value;
    }

    // Only the exact lower-case words count; "True" or "1" is an error, while missing or empty
    // text gives the fallback.
    bool Flag(const pugi::xml_node& node, const char* attribute, bool fallback) const
    {
        const std::string text = Text(node, attribute);
        if (text.empty())
            return fallback;
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        throw Error(node, std::string(attribute) + " is true or false, not \"" + text + "\"");
    }

    // Matches the text against the enumerators' own names in any letter case, so "pingpong" finds
    // `WrapMode::PingPong`. Renaming an enumerator therefore changes what data files must say.
    template <Enumeration E>
    E Choice(const pugi::xml_node& node, const char* attribute, std::optional<E> fallback = {}) const
    {
        const std::string text = Text(node, attribute, !fallback);
        if (text.empty())
            return *fallback;
        if (const std::optional<E> value = ParseEnum<E>(text))
            return *value;
        throw Error(node, std::string("no ") + attribute + " is called \"" + text + "\"");
    }

    void Expect(const pugi::xml_node& node, const char* name) const
    {
        if (std::string_view(node.name()) != name)
            throw Error(node, std::string("<") + node.parent().name() + "> holds no <" + node.name() + ">");
    }

private:
    std::string_view m_xml;
    std::string_view m_source;
    pugi::xml_document m_document;
};

// Reads the keys first and works out the missing tangents afterwards, since a slope needs the
// neighbours on both sides.
Curve ReadCurve(const Reader& reader, const pugi::xml_node& node)
{
    std::vector<Curve::Key> keys;
    std::vector<bool> tangentsGiven;
    for (const pugi::xml_node& key : node.children()) {
        reader.Expect(key, "Key");
        // One given tangent is enough to leave the key alone; the other is then 0, not worked out.
        const bool given = key.attribute("in") || key.attribute("out");
        keys.push_back({reader.Number(key, "time"), reader.Number(key, "value"), reader.Number(key, "in", 0),
                        reader.Number(key, "out", 0)});
        tangentsGiven.push_back(given);
    }
    if (keys.empty())
        throw reader.Error(node, "a curve needs a key");
    for (size_t index = 1; index < keys.size(); ++index) {
        // Equal times are allowed, which lets a value jump.
        if (keys[index].time < keys[index - 1].time)
            throw reader.Error(node, "keys go in order of time");
    }

    const bool linear = reader.Flag(node, "linear", false);
    for (size_t index = 0; index < keys.size(); ++index) {
        if (tangentsGiven[index])
            continue;
        // At either end the key stands in for its missing neighbour, so a smooth curve takes the
        // slope of its first or last segment there.
        const Curve::Key& before = keys[index > 0 ? index - 1 : index];
        const Curve::Key& after = keys[std::min(index + 1, keys.size() - 1)];
        const auto slope = [](const Curve::Key& from, const Curve::Key& to) {
            // Two keys at one time, or a key paired with itself, would divide by 0; they count as
            // flat.
            return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0.0f;
        };
        Curve::Key& key = keys[index];
        // Take the keys (0, 0), (1, 2) and (2, 2). At the middle one a linear curve arrives with
        // slope 2 and leaves with 0, following each segment, while a smooth one uses (2 - 0) / (2
        // - 0) = 1 on both sides.
        if (linear) {
            key.inTangent = slope(before, key);
            key.outTangent = slope(key, after);
        } else {
            key.inTangent = key.outTangent = slope(before, after);
        }
    }
    return Curve(std::move(keys));
}

std::shared_ptr<AnimationClip> ReadClip(const Reader& reader, const pugi::xml_node& node, const SpriteLookup& sprites)
{
    auto clip = std::make_shared<AnimationClip>(reader.Text(node, "name", true),
                                                reader.Choice<WrapMode>(node, "wrap", WrapMode::Once));
    // With no length given, 0 makes `AnimationClip::Length` work it out from the curves and
    // tracks.
    clip->SetLength(reader.Number(node, "length", 0));
    for (const pugi::xml_node& child : node.children()) {
        const std::string_view kind = child.name();
        if (kind == "Curve") {
            clip->AddCurve(reader.Text(child, "path"), reader.Choice<AnimatedProperty>(child, "property"),
                           ReadCurve(reader, child));
        } else if (kind == "Sprites") {
            std::vector<AnimationClip::SpriteKey> keys;
            for (const pugi::xml_node& key : child.children()) {
                reader.Expect(key, "Key");
                const std::string name = reader.Text(key, "sprite", true);
                // Without a lookup no name can be found, so a clip with sprite keys fails to load.
                // The clip keeps the bare pointer, so the sprite must outlive the clip.
                const Sprite* sprite = sprites ? sprites(name) : nullptr;
                if (!sprite)
                    throw reader.Error(key, "no sprite is called \"" + name + "\"");
                keys.push_back({reader.Number(key, "time"), sprite});
            }
            clip->AddSprites(reader.Text(child, "path"), std::move(keys));
        } else if (kind == "Event") {
            clip->AddEvent(reader.Number(child, "time"), reader.Text(child, "handler", true),
                           reader.Text(child, "parameter"));
        } else {
            // `Curve` was dealt with above, so this check can't pass; it serves to throw the error
            // that names the stray element.
            reader.Expect(child, "Curve");
        }
    }
    return clip;
}

} // namespace

std::shared_ptr<AnimationClip> ReadAnimationClip(std::string_view xml, const SpriteLookup& sprites,
                                                 std::string_view source)
{
    const Reader reader(xml, source);
    return ReadClip(reader, reader.Root("AnimationClip"), sprites);
}

// Goes through the root's children in three passes: states, then parameters and transitions, then
// the parameter names that conditions use. Each check by name thus runs when the names it needs
// are all known. The default state comes last for the same reason.
std::shared_ptr<AnimatorController> ReadAnimatorController(std::string_view xml, const SpriteLookup& sprites,
                                                           const ClipLookup& clips, std::string_view source)
{
    const Reader reader(xml, source);
    const pugi::xml_node root = reader.Root("AnimatorController");
    auto controller = std::make_shared<AnimatorController>();
    const auto knownState = [&controller](const std::string& name) { return controller->StateIndex(name) >= 0; };

    // States first, so that transitions may come in any order.
    for (const pugi::xml_node& node : root.children("State")) {
        AnimatorState state{reader.Text(node, "name", true), nullptr, reader.Number(node, "speed", 1),
                            reader.Flag(node, "loop", false)};
        // Transitions and the default refer to states by name, so a name must mean one state.
        if (knownState(state.name))
            throw reader.Error(node, "two states are called \"" + state.name + "\"");
        // A clip written inside the state takes precedence over one named by the `clip` attribute.
        // A state with neither is accepted and keeps a null clip.
        if (const pugi::xml_node inner = node.child("AnimationClip")) {
            state.clip = ReadClip(reader, inner, sprites);
        } else if (const std::string clipName = reader.Text(node, "clip"); !clipName.empty()) {
            state.clip = clips ? clips(clipName) : nullptr;
            if (!state.clip)
                throw reader.Error(node, "no clip is called \"" + clipName + "\"");
        }
        controller->AddState(std::move(state));
    }

    for (const pugi::xml_node& node : root.children()) {
        const std::string_view kind = node.name();
        if (kind == "Parameter") {
            const std::string name = reader.Text(node, "name", true);
            if (controller->ParameterIndex(name) >= 0)
                throw reader.Error(node, "two parameters are called \"" + name + "\"");
            controller->AddParameter(name, reader.Choice<AnimatorParameterType>(node, "type"),
                                     reader.Number(node, "default", 0));
        } else if (kind == "Transition") {
            AnimatorTransition transition{reader.Text(node, "from"), reader.Text(node, "to", true)};
            for (const std::string& state : {transition.from, transition.to}) {
                // Empty names aren't looked up, which is what allows `from` to be left out.
                if (!state.empty() && !knownState(state))
                    throw reader.Error(node, "no state is called \"" + state + "\"");
            }
            // Noted apart from the number, because the fallback of 1 couldn't be told from a
            // written exit time of 1.
            transition.hasExitTime = static_cast<bool>(node.attribute("exitTime"));
            transition.exitTime = reader.Number(node, "exitTime", 1);
            for (const pugi::xml_node& condition : node.children()) {
                reader.Expect(condition, "Condition");
                // The parameter is only stored here; its name is checked once all parameters have
                // been read. A condition with nothing but a parameter gets the mode `If` and a
                // threshold of 0.
                transition.conditions.push_back(
                    {reader.Text(condition, "parameter", true),
                     reader.Choice<AnimatorConditionMode>(condition, "mode", AnimatorConditionMode::If),
                     reader.Number(condition, "threshold", 0)});
            }
            controller->AddTransition(std::move(transition));
        } else if (kind != "State") {
            // States were read in the first pass and are skipped; any other element reaching this
            // point fails the check and is reported.
            reader.Expect(node, "Transition");
        }
    }

    // Conditions may name parameters declared after them.
    for (const pugi::xml_node& node : root.children("Transition")) {
        for (const pugi::xml_node& condition : node.children("Condition")) {
            const std::string name = reader.Text(condition, "parameter");
            if (controller->ParameterIndex(name) < 0)
                throw reader.Error(condition, "no parameter is called \"" + name + "\"");
        }
    }

    // Without a `default` attribute the controller's own choice of default state is left
    // untouched.
    if (const std::string name = reader.Text(root, "default"); !name.empty()) {
        if (!knownState(name))
            throw reader.Error(root, "no state is called \"" + name + "\"");
        controller->SetDefaultState(name);
    }
    return controller;
}

} // namespace Engine
