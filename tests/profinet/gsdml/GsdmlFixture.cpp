/*
 * Builds the XML texts that the reader's tests decode. A template holds a complete small
 * description with two placeholders, which are filled through the same replacement function the
 * tests use to alter a text. Tests derive broken or changed descriptions from it by replacing a
 * piece or renaming an element. A piece that is not found is reported as a test failure without
 * stopping the test, and the text comes back unchanged.
 */
#include "profinet/gsdml/GsdmlFixture.h"

#include <gtest/gtest.h>

namespace gsdmltest {

std::string minimalGsdml(std::string_view sections, std::string_view accessPointContent)
{
    // The text declares ISO-8859-1, so inserted content beyond ASCII must be in that encoding.
    // Only the four texts at the end are defined for references.
    std::string text = R"(<?xml version="1.0" encoding="iso-8859-1"?>
<!-- Device description for the reader's tests -->
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile">
  <ProfileHeader>
    <ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
    <ProfileRevision>1.00</ProfileRevision>
    <ProfileName>Device Profile for PROFINET Devices</ProfileName>
    <ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>
    <ProfileClassID>Device</ProfileClassID>
    <ISO15745Reference>
      <ISO15745Part>4</ISO15745Part>
      <ISO15745Edition>1</ISO15745Edition>
      <ProfileTechnology>GSDML</ProfileTechnology>
    </ISO15745Reference>
  </ProfileHeader>
  <ProfileBody>
    <DeviceIdentity VendorID="0x0493" DeviceID="0x0A01">
      <InfoText TextId="T_Info"/>
      <VendorName Value="Maker"/>
    </DeviceIdentity>
    <DeviceFunction>
      <Family MainFamily="I/O" ProductFamily="Samples"/>
    </DeviceFunction>
    <ApplicationProcess>
      <DeviceAccessPointList>
        <DeviceAccessPointItem ID="DAP 1" ModuleIdentNumber="0x00000001" PhysicalSlots="0..4">
          <ModuleInfo CategoryRef="C_Head">
            <Name TextId="T_DAP"/>
            <InfoText TextId="T_DAP_Info"/>
          </ModuleInfo>
          <IOConfigData MaxInputLength="244" MaxOutputLength="244"/>
          @ACCESSPOINT@
        </DeviceAccessPointItem>
      </DeviceAccessPointList>
      @SECTIONS@
      <ExternalTextList>
        <PrimaryLanguage>
          <Text TextId="T_DAP" Value="Head"/>
          <Text TextId="T_DAP_Info" Value="The head module"/>
          <Text TextId="T_Info" Value="A device for tests"/>
          <Text TextId="C_Head" Value="Heads"/>
        </PrimaryLanguage>
      </ExternalTextList>
    </ApplicationProcess>
  </ProfileBody>
</ISO15745Profile>
)";
    // Both placeholders are replaced even when the content is empty, so that no marker is left in
    // the XML.
    text = replaced(std::move(text), "@ACCESSPOINT@", accessPointContent);
    return replaced(std::move(text), "@SECTIONS@", sections);
}

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the fixture has no " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string renamed(std::string text, std::string_view name)
{
    const std::string start = "<" + std::string(name);
    std::size_t at = text.find(start);
    // The character after the name must end it, so a search for "Graphics" passes over
    // "<GraphicsList>". At the very end of the text the index reaches the string's terminating
    // null, which is still readable and matches no delimiter.
    while (at != std::string::npos && std::string_view(" >/\n").find(text[at + start.size()]) == std::string_view::npos)
        at = text.find(start, at + 1);
    EXPECT_NE(at, std::string::npos) << "the fixture has no " << name;
    if (at == std::string::npos)
        return text;
    text.insert(at + start.size(), "_Renamed");
    const std::string end = "</" + std::string(name) + ">";
    const std::size_t endAt = text.find(end, at);
    // Stepping back by one puts the suffix before the closing bracket, so "</Name>" becomes
    // "</Name_Renamed>" and still pairs with the start tag.
    if (endAt != std::string::npos)
        text.insert(endAt + end.size() - 1, "_Renamed");
    return text;
}

} // namespace gsdmltest
