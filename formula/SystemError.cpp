#include "formula/SystemError.h"

#include <cerrno>

namespace formula {

std::string SystemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "файл не найден";
    case EACCES:
    case EPERM:
        return "нет прав на доступ";
    case EISDIR:
        return "это папка";
    case ENOTDIR:
        return "часть пути не является папкой";
    case ENOSPC:
    case EDQUOT:
        return "недостаточно места на диске";
    case EROFS:
        return "файловая система только для чтения";
    case EIO:
        return "ошибка ввода-вывода";
    case ENAMETOOLONG:
        return "слишком длинное имя файла";
    case ELOOP:
        return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case EFBIG:
        return "файл слишком большой";
    case ETXTBSY:
    case EBUSY:
        return "файл занят";
    case ENXIO:
    case ENODEV:
        return "устройство недоступно";
    case ENOMEM:
        return "недостаточно памяти";
    default:
        return "системная ошибка " + std::to_string(errorNumber);
    }
}

std::string WriteErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "папка не найдена";
    case EACCES:
    case EPERM:
        return "нет прав на запись";
    default:
        return SystemErrorText(errorNumber);
    }
}

}  // namespace formula
