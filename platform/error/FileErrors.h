/*
 * Builds AppError values from error numbers, with descriptions from the error table, and names the
 * numbers that file operations throw.
 */
#pragma once

#include "platform/error/AppError.h"
#include "platform/error/ErrorTable.h"

// The kit's failures with their numbers and German descriptions.
namespace kit {

inline AppError appError(int number)
{
    const std::string_view description = errorDescription(number);
    // The view need not end in a null character, so its length is passed; an unknown number gives
    // an empty description.
    return {number, QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size()))};
}

inline AppError invalidCall()
{
    return appError(5);
}

inline AppError fileNotFound()
{
    return appError(53);
}

inline AppError fileAlreadyExists()
{
    return appError(58);
}

inline AppError permissionDenied()
{
    return appError(70);
}

inline AppError pathFileAccessError()
{
    return appError(75);
}

inline AppError pathNotFound()
{
    return appError(76);
}

}
