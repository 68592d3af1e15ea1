#pragma once

#include <any>
#include <string>

namespace Modules::Core::Scripts::RemoteConfigs {

class IAttributeSuffix;

// The marker of one remote-configurable field: its remote key, and how the
// remote text becomes a value of the field's kind.
class RemoteField {
public:
    RemoteField(std::string name, bool applySuffix) : m_name(std::move(name)), m_applySuffix(applySuffix) {}
    virtual ~RemoteField() = default;

    // The key; with a suffix provider set and the suffix asked for, the key, "_" and the suffix.
    std::string Name() const;
    void SetNameSuffix(const IAttributeSuffix* attributeNameSuffix) { m_attributeSuffix = attributeNameSuffix; }

    // False when the text is not a value of this kind (and range).
    virtual bool TryParse(const std::string& stringValue, std::any& convertedValue) const = 0;
    // What TryParse takes, for a line about a value it refused: "true or false", "a whole number from 0 to 10".
    virtual std::string Expected() const = 0;
    // A value of this kind as JSON text, which TryParse reads back.
    virtual std::string JsonText(const std::any& value) const = 0;

private:
    std::string m_name;
    bool m_applySuffix;
    const IAttributeSuffix* m_attributeSuffix = nullptr;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
