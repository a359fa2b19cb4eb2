/*
 * Supplies the XML pieces from which descriptions for network tests are put together. Sections
 * holds modules, a pluggable submodule and the named values of its parameter, timing() builds the
 * interface and port submodules, and withTexts() adds the texts that both refer to by identifier.
 * A new TextId in either therefore needs an entry in withTexts(). Module M2 has subslots 1 to 2
 * while its submodule is allowed in 2 and 3, so the two ranges meet only at subslot 2.
 */
#include "profinet/network/NetworkFixture.h"

#include "profinet/gsdml/GsdmlFixture.h"

namespace networktest {

using gsdmltest::replaced;

// Two modules and a pluggable submodule with a parameter record whose one parameter takes named values.
const char *const Sections = R"(
      <ModuleList>
        <ModuleItem ID="M1" ModuleIdentNumber="0x21">
          <ModuleInfo><Name TextId="T_M1"/><InfoText TextId="T_M1"/><OrderNumber Value="O-1"/></ModuleInfo>
          <VirtualSubmoduleList>
            <VirtualSubmoduleItem ID="V1" SubmoduleIdentNumber="0x31" FixedInSubslots="1">
              <IOData><Input><DataItem DataType="Unsigned16" TextId="T_M1"/></Input></IOData>
              <ModuleInfo><Name TextId="T_V1"/><InfoText TextId="T_V1"/></ModuleInfo>
            </VirtualSubmoduleItem>
          </VirtualSubmoduleList>
        </ModuleItem>
        <ModuleItem ID="M2" ModuleIdentNumber="0x22" PhysicalSubslots="1..2">
          <ModuleInfo><Name TextId="T_M2"/><InfoText TextId="T_M2"/><OrderNumber Value="O-2"/></ModuleInfo>
          <UseableSubmodules><SubmoduleItemRef SubmoduleItemTarget="S1" AllowedInSubslots="2 3"/></UseableSubmodules>
        </ModuleItem>
      </ModuleList>
      <SubmoduleList>
        <SubmoduleItem ID="S1" SubmoduleIdentNumber="0x41">
          <IOData><Output><DataItem DataType="Unsigned32" TextId="T_S1"/></Output></IOData>
          <RecordDataList>
            <ParameterRecordDataItem Index="7" Length="2">
              <Name TextId="T_Rec"/>
              <Const Data="0x05"/>
              <Ref TextId="T_Mode" DataType="Bit" ByteOffset="1" BitOffset="3" DefaultValue="1" ValueItemTarget="VI"/>
            </ParameterRecordDataItem>
          </RecordDataList>
          <ModuleInfo><Name TextId="T_S1"/><InfoText TextId="T_S1"/></ModuleInfo>
        </SubmoduleItem>
      </SubmoduleList>
      <ValueList>
        <ValueItem ID="VI"><Assignments><Assign Content="0" TextId="T_Off"/><Assign Content="1" TextId="T_On"/></Assignments></ValueItem>
      </ValueList>)";

// Uses the C_Head text as an anchor and writes it back in front of the new entries, so they join
// the same language. The anchor must appear in xml exactly as spelled here.
std::string withTexts(std::string xml)
{
    return replaced(std::move(xml), R"(<Text TextId="C_Head" Value="Heads"/>)", R"(<Text TextId="C_Head" Value="Heads"/>
          <Text TextId="T_M1" Value="One"/><Text TextId="T_M2" Value="Two"/><Text TextId="T_V1" Value="Vee"/>
          <Text TextId="T_S1" Value="Ess"/><Text TextId="T_Rec" Value="Record"/><Text TextId="T_Mode" Value="Mode"/>
          <Text TextId="T_Off" Value="off"/><Text TextId="T_On" Value="on"/><Text TextId="T_Port" Value="Port one"/>)");
}

std::string timing(const char *sendClock, const char *ratios)
{
    // Both arguments go into the attributes unchanged, so they must not be null or contain quotes.
    // For example, "32" and "1 2 4" give SendClock="32" ReductionRatio="1 2 4". The leading
    // std::string is needed because two character pointers cannot be added.
    return std::string(R"(<SystemDefinedSubmoduleList>
          <InterfaceSubmoduleItem ID="IF" SubmoduleIdentNumber="0x8000" SubslotNumber="32768" TextId="T_DAP">
            <ApplicationRelations><TimingProperties SendClock=")")
        + sendClock + R"(" ReductionRatio=")" + ratios + R"("/></ApplicationRelations>
          </InterfaceSubmoduleItem>
          <PortSubmoduleItem ID="P1" SubmoduleIdentNumber="0x8001" SubslotNumber="32769" TextId="T_Port"/>
        </SystemDefinedSubmoduleList>)";
}

} // namespace networktest
