#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>

namespace protos {

// The file descriptors of every schema file of the game protocol ("protobuf/<name>.proto"), in
// name order. Referencing them here also keeps every generated file linked in.
const std::vector<const google::protobuf::FileDescriptor*>& SchemaFiles();

// SchemaFiles() in an order in which every file comes after the schema files it imports (a file is
// built only once its imports are); files without such a constraint keep their name order.
const std::vector<const google::protobuf::FileDescriptor*>& SchemaBuildOrder();

// The property name a field goes by in the protocol's own naming: PascalCase, where the first
// letter and each letter after an underscore or a digit is upper-cased (`top_5_power` -> Top5Power).
std::string PropertyName(std::string_view fieldName);

// One text describing every file, enumeration, message and field of SchemaFiles(), with the totals,
// the build order and each message's and enumeration's position in its file: the checked-in
// protocol/schema_manifest.txt must equal it, so a schema change is always a reviewed change.
std::string RenderSchemaManifest();

}  // namespace protos
