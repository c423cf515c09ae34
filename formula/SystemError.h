#pragma once

#include <string>

namespace formula {

// The reason a file could not be opened or read, in Russian, for a message such as
// "Не удалось открыть файл p: <reason>": "файл не найден" for ENOENT, "системная ошибка N"
// for an error number without a text of its own.
std::string SystemErrorText(int errorNumber);

// The same for a file being created or written, where the words differ: "нет прав на запись"
// for EACCES and EPERM, "папка не найдена" for ENOENT (a new file's folder is what is missing).
std::string WriteErrorText(int errorNumber);

// The reason for a path that names a device, a pipe or a socket where a file is to be saved;
// no error number says it.
inline constexpr const char* NotRegularFileText = "это не обычный файл";

}  // namespace formula
