#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

class TypeRegistry;

/// A trial parser of effect tags in text, such as "<s 2 5.4>shaking</>", for per-character effects to
/// come. It only logs what it finds.
class BruteForceTextParser : public Component {
public:
    static void Describe(Fields<BruteForceTextParser>& /*fields*/) {}

    /// One kind of tagged effect; every kind registered under this base takes part in parsing.
    class ParsedEffect {
    public:
        virtual ~ParsedEffect() = default;

        virtual std::string_view Tag() const = 0;
        virtual int ParamCount() const { return _paramCount; }
        /// The first word of the tag's inside, in lower case, is this effect's tag.
        bool CompareTag(std::string_view tag) const;
        /// False when the tag is not this effect's. Otherwise activates it when the parameter count is
        /// right, logs an error when not, and is true either way. `index` is where the tagged text
        /// starts in the text as it stood, with its opening tag.
        bool TryActivate(std::string_view tag, size_t index, size_t length);
        virtual void Activate(int index, int length, const std::vector<float>& parameters) = 0;
        /// The effect's name as registered.
        virtual std::string_view TypeName() const = 0;

    protected:
        int _paramCount = 0;
    };

    /// Shakes its text; "s" with two parameters.
    class ShakeEffect : public ParsedEffect {
    public:
        static void Describe(Fields<ShakeEffect>& /*fields*/) {}

        std::string_view Tag() const override { return "s"; }
        int ParamCount() const override { return 2; }
        void Activate(int index, int length, const std::vector<float>& parameters) override;
        std::string_view TypeName() const override { return "ShakeEffect"; }
    };

    void Start() override;

    /// Finds the tags of the text, offers each to the registered effects and logs the text left.
    static void Parse(std::string text, const TypeRegistry& types);
};

}  // namespace rotfang
