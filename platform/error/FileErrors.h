#pragma once

#include "platform/error/AppError.h"

// The failures of file access and program starts with the numbers and
// descriptions that Windows gives them.
namespace kit {

inline AppError invalidCall()
{
    return {5, QStringLiteral("Invalid procedure call or argument")};
}

inline AppError fileNotFound()
{
    return {53, QStringLiteral("File not found")};
}

inline AppError fileAlreadyExists()
{
    return {58, QStringLiteral("File already exists")};
}

inline AppError permissionDenied()
{
    return {70, QStringLiteral("Permission denied")};
}

inline AppError pathFileAccessError()
{
    return {75, QStringLiteral("Path/File access error")};
}

inline AppError pathNotFound()
{
    return {76, QStringLiteral("Path not found")};
}

}
