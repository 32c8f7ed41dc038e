#include "interface/choice/InterfaceChoice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// The branches compare the name in any case; the "shows" tests the text as
// it is.
TEST(InterfaceChoice, ClassifiesTheBoxText)
{
    struct Case {
        QString text;
        InterfaceBranch branch;
        QString classifiedName;
        QString remoteMode;
        bool showsCan;
        bool showsVexa;
    };
    // "REMOTEX" falls into Other, so "REMOTE" must match the whole name. Only "REMOTE:" with its
    // colon starts a mode, and "REMOTE:" alone is a mode with an empty name. The classified name
    // drops the mode part.
    const Case cases[] = {
        {u"STD:CAN"_s, InterfaceBranch::Can, u"STD:CAN"_s, u""_s, true, false},
        {u"std:can"_s, InterfaceBranch::Can, u"STD:CAN"_s, u""_s, false, false},
        {u"STD:OBD"_s, InterfaceBranch::Obd, u"STD:OBD"_s, u""_s, false, false},
        {u"VEXA"_s, InterfaceBranch::Vexa, u"VEXA"_s, u""_s, false, true},
        {u"vexa"_s, InterfaceBranch::Vexa, u"VEXA"_s, u""_s, false, false},
        {u"VexaC"_s, InterfaceBranch::VexaCan, u"VEXAC"_s, u""_s, false, false},
        {u"KBUS"_s, InterfaceBranch::KernelBus, u"KBUS"_s, u""_s, false, false},
        {u"ads"_s, InterfaceBranch::Ads, u"ADS"_s, u""_s, false, false},
        {u"Remote"_s, InterfaceBranch::Remote, u"REMOTE"_s, u""_s, false, false},
        {u"remote:brimo_werk"_s, InterfaceBranch::RemoteMode, u"REMOTE:"_s, u"BRIMO_WERK"_s, false, false},
        {u"REMOTE:"_s, InterfaceBranch::RemoteMode, u"REMOTE:"_s, u""_s, false, false},
        {u"REMOTEX"_s, InterfaceBranch::Other, u"REMOTEX"_s, u""_s, false, false},
        {u"enet"_s, InterfaceBranch::Gateway, u"ENET"_s, u""_s, false, false},
        {u"STD:OMITEC"_s, InterfaceBranch::Omitec, u"STD:OMITEC"_s, u""_s, false, false},
        {u"STD:FUNK"_s, InterfaceBranch::Other, u"STD:FUNK"_s, u""_s, false, false},
        {QString(), InterfaceBranch::Other, QString(), QString(), false, false},
    };
    for (const Case& c : cases) {
        const InterfaceChoice chosen(c.text);
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(chosen.text(), c.text);
        EXPECT_EQ(chosen.branch(), c.branch);
        EXPECT_EQ(chosen.classifiedName(), c.classifiedName);
        // The mode is compared only when the choice is a remote mode, and the empty string
        // otherwise.
        EXPECT_EQ(chosen.isRemoteMode() ? chosen.remoteMode() : QString(), c.remoteMode);
        // isRemoteOrMode must hold exactly for the Remote and RemoteMode branches.
        EXPECT_EQ(chosen.isRemoteOrMode(),
                  c.branch == InterfaceBranch::Remote || c.branch == InterfaceBranch::RemoteMode);
        EXPECT_EQ(chosen.showsCan(), c.showsCan);
        EXPECT_EQ(chosen.showsVexa(), c.showsVexa);
    }
}

// Only the letters Windows upper-cases change: "ß" stays, so a name keeps
// its length and the mode is cut after exactly seven characters.
TEST(InterfaceChoice, NameIsTheUpperCasedText)
{
    // "straße" keeps its ß, so the name stays 13 characters long; cutting off the seven characters
    // of "REMOTE:" leaves "STRAßE".
    EXPECT_EQ(InterfaceChoice(u"remote:straße"_s).name(), u"REMOTE:STRAßE"_s);
    EXPECT_EQ(InterfaceChoice(u"remote:straße"_s).remoteMode(), u"STRAßE"_s);
    // A choice built with no text is empty.
    EXPECT_TRUE(InterfaceChoice().isEmpty());
}

}
}
