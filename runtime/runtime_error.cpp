#include "runtime/runtime_error.h"

#include <cstdio>
#include <cstdlib>

namespace {

RuntimeErrorReport installedReport = ReportOnStandardError;

[[noreturn]] void Report(int code, std::string_view message) {
    installedReport(code, message);
    std::exit(-1);
}

}  // namespace

void SetRuntimeErrorReport(RuntimeErrorReport report) {
    installedReport = report;
}

void RaiseRuntimeError(int code) {
    Report(code, RuntimeErrorMessage(code));
}

void ReportRuntimeFailure(std::string_view message) {
    Report(0, message);
}

void ReportOnStandardError(int code, std::string_view message) {
    const std::string text = RuntimeErrorReportText(code, message);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::exit(-1);
}

std::string_view RuntimeErrorMessage(int code) {
    switch (code) {
        case kErrorPositionAboveCount:
            return "数组成员引用下标超出定义范围";
        case kErrorNotNumeric:
            return "未得到所需要的数值型数据";
        case kErrorPositionBelowOne:
            return "数组成员引用下标必须大于等于1";
        default:
            return "";
    }
}

std::string RuntimeErrorReportText(int code, std::string_view message) {
    std::string text = "运行时出错!\r\n\r\n";
    if (code != 0) {
        text += "错误代码：" + std::to_string(code) + "\r\n\r\n";
    }
    if (!message.empty()) {
        text += "错误信息：";
        text += message;
        text += "\r\n";
    }
    return text;
}
