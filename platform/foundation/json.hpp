#pragma once
// The system's JSON: one reader and one writer (see json_reader.hpp,
// json_members.hpp and json_writer.hpp) and their error.

#include "platform/foundation/json_error.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/json_path.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"
