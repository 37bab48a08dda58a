// A stand-in for libcanberra.so.0 with the three calls the program makes. Found first on the
// library path, it records each call as a line in the file that CANBERRA_STANDIN_LOG names:
//   create / play ID KEY=VALUE... / destroy
// CANBERRA_STANDIN_FAIL=create or =play makes that call fail, as libcanberra's do where no
// sound driver or server can be reached.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSuccess = 0;
constexpr int kNoDriver = -5;  // CA_ERROR_NODRIVER

struct Context {};

void Record(const char* format, ...) {
  const char* path = std::getenv("CANBERRA_STANDIN_LOG");
  if (path == nullptr) return;
  FILE* log = std::fopen(path, "a");
  if (log == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(log, format, arguments);
  va_end(arguments);
  std::fclose(log);
}

bool Fails(const char* call) {
  const char* failing = std::getenv("CANBERRA_STANDIN_FAIL");
  return failing != nullptr && std::strcmp(failing, call) == 0;
}

}  // namespace

extern "C" {

int ca_context_create(Context** context) {
  Record("create\n");
  if (Fails("create")) return kNoDriver;
  *context = new Context;
  return kSuccess;
}

int ca_context_destroy(Context* context) {
  Record("destroy\n");
  delete context;
  return kSuccess;
}

// The properties come as key and value pairs, ended by a null key.
int ca_context_play(Context* context, unsigned id, ...) {
  if (context == nullptr) return -2;  // CA_ERROR_INVALID
  char line[512];
  int used = std::snprintf(line, sizeof line, "play %u", id);
  va_list properties;
  va_start(properties, id);
  for (const char* key = va_arg(properties, const char*); key != nullptr;
       key = va_arg(properties, const char*)) {
    const char* value = va_arg(properties, const char*);
    if (used < static_cast<int>(sizeof line)) {
      used += std::snprintf(line + used, sizeof line - used, " %s=%s", key, value);
    }
  }
  va_end(properties);
  Record("%s\n", line);
  return Fails("play") ? kNoDriver : kSuccess;
}

}  // extern "C"
