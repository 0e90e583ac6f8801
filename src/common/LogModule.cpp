#include "common/LogModule.h"

#include "tool/Format.h"

#include <ace/Log_Msg.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <memory>

namespace qv {
namespace {

constexpr unsigned long errorLevel = LM_WARNING | LM_ERROR | LM_CRITICAL | LM_ALERT | LM_EMERGENCY;
constexpr unsigned long infoLevel = LM_INFO | LM_NOTICE | errorLevel;

void switchFlag(ACE_Log_Msg& logger, unsigned long flag, bool on)
{
    if (on)
        logger.set_flags(flag);
    else
        logger.clr_flags(flag);
}

void openLogFile(ACE_Log_Msg& logger, const std::string& fileName)
{
    auto file = std::make_unique<std::ofstream>(fileName);
    if (!file->is_open()) {
        // Not through the logger, whose standard error output may just have been switched off.
        std::cerr << formatText("qv:LogModule could not open log file %s: %s\n", fileName.c_str(),
                                errorText(errno).c_str());
        return;
    }
    constexpr bool loggerOwnsStream = true;
    logger.msg_ostream(file.release(), loggerOwnsStream);
    logger.set_flags(ACE_Log_Msg::OSTREAM);
}

} // namespace

void LogModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    ACE_Log_Msg& logger = *ACE_Log_Msg::instance();

    switchFlag(logger, ACE_Log_Msg::SILENT, attributes.get("active") == "off");
    switchFlag(logger, ACE_Log_Msg::STDERR, attributes.get("stderr") == "on");

    if (const std::string& verbose = attributes.get("verbose"); verbose == "full")
        logger.set_flags(ACE_Log_Msg::VERBOSE);
    else if (verbose == "lite")
        logger.set_flags(ACE_Log_Msg::VERBOSE_LITE);

    if (const std::string& level = attributes.get("level"); level == "info")
        logger.priority_mask(infoLevel, ACE_Log_Msg::PROCESS);
    else if (level == "error")
        logger.priority_mask(errorLevel, ACE_Log_Msg::PROCESS);

    if (attributes.get("file") == "on" && attributes.containsKey("filename"))
        openLogFile(logger, attributes.get("filename"));
}

} // namespace qv
