#pragma once

#include "game/core/AbstractRemoteBoolField.h"
#include "game/core/AbstractRemoteEnumField.h"
#include "game/core/AbstractRemoteFloatField.h"
#include "game/core/AbstractRemoteIntField.h"
#include "game/core/AbstractRemoteIntListField.h"
#include "game/core/AbstractRemoteJSONField.h"
#include "game/core/AbstractRemoteStringField.h"
#include "game/core/IFirebaseRemoteField.h"

namespace Modules::Core::Scripts::RemoteConfigs {

// A marker of the given kind whose values come from the Firebase module. Each
// is declared with (key, [the kind's extra argument: the members of an enumeration,
// the range of a number, the record of a JSON text,] applySuffix).
template <class Kind>
class FirebaseRemoteField final : public Kind, public IFirebaseRemoteField {
public:
    using Kind::Kind;
};

using RemoteBoolField = FirebaseRemoteField<AbstractRemoteBoolField>;
using RemoteIntField = FirebaseRemoteField<AbstractRemoteIntField>;
using RemoteFloatField = FirebaseRemoteField<AbstractRemoteFloatField>;
using RemoteStringField = FirebaseRemoteField<AbstractRemoteStringField>;
using RemoteIntListField = FirebaseRemoteField<AbstractRemoteIntListField>;
template <class E>
using RemoteEnumField = FirebaseRemoteField<AbstractRemoteEnumField<E>>;
template <class T>
using RemoteJSONField = FirebaseRemoteField<AbstractRemoteJSONField<T>>;

} // namespace Modules::Core::Scripts::RemoteConfigs
