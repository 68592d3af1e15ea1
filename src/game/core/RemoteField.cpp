/*
 * Builds a field's remote key, asking the provider on each call: "ad_delay" with suffix "b" gives
 * "ad_delay_b".
 */
#include "game/core/RemoteField.h"

#include "game/core/IAttributeSuffix.h"

namespace Modules::Core::Scripts::RemoteConfigs {

std::string RemoteField::Name() const
{
    if (!m_applySuffix || !m_attributeSuffix)
        return m_name;
    return m_name + "_" + m_attributeSuffix->RemoteFieldSuffix();
}

} // namespace Modules::Core::Scripts::RemoteConfigs
