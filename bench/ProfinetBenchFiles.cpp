/*
 * Builds PROFINET device descriptions in memory and fills a folder with them for measurements. The
 * station's description is assembled top to bottom as one XML text: fixed blocks alternate with
 * loops that add a reference, a module and its texts for each module type. These pieces find one
 * another only by id strings made from the type number, so a change to an id pattern has to be
 * made in each block that uses it. The catalogue writer takes its contents from a folder of real
 * descriptions and falls back to the built station when it can read none there.
 */
#include "ProfinetBenchFiles.h"

#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Types are numbered 0 to 47, and that number ends up in ids, texts and identification numbers. A
// type is given at most two slots, so 48 types can fill up to 96 module slots; with fewer than
// half as many types as slots, some slots would start empty.
constexpr int ModuleTypes = 48;
// Slot 0 is taken by the access point itself (FixedInSlots is 0), so modules go into slots 1 to
// 63.
constexpr int ModuleSlots = StationSlots - 1;

// The slots a module type is chosen in: type i in slot i + 1, and the first 15 types again in slots 49..63, so
// that every module slot starts with a module.
QString usedInSlots(int type)
{
    // Type 0 gives 49, hence "1 49"; type 14 gives 63, hence "15 63"; type 15 would give 64, past
    // the last slot, so it gets "16" alone.
    const int again = ModuleTypes + 1 + type;
    return again <= ModuleSlots ? QStringLiteral("%1 %2").arg(type + 1).arg(again) : QString::number(type + 1);
}

// One module with a single fixed submodule: 6 bytes of input (Unsigned16 and Float32), 2 bytes of
// output and a parameter record. The 6 bytes are the input quantity that the network benchmark
// sets on its subslots. Over 63 slots that makes 378 bytes in and 126 out, within the 1440 the
// access point declares.
QByteArray moduleItem(int type)
{
    // Each arg call fills every occurrence of the lowest marker left, so the calls must stay in
    // the order %1 to %4. For type 10 they give 10, 0000100a, 2 and 0000200a. The bases 0x1000 and
    // 0x2000 keep module and submodule numbers apart from each other and from those of the access
    // point. The remainder by 4 must stay within the four categories listed later. The record's 8
    // bytes are fully used: enable bit and 3-bit filter in byte 0, smoothing in byte 1, then three
    // 16-bit values at offsets 2, 4 and 6.
    return QStringLiteral(R"(            <ModuleItem ID="IDM_%1" ModuleIdentNumber="0x%2">
               <ModuleInfo CategoryRef="T_Cat%3">
                  <Name TextId="T_M%1"/>
                  <InfoText TextId="T_M%1_Info"/>
                  <OrderNumber Value="BX-IO-%1"/>
                  <HardwareRelease Value="1.0"/>
                  <SoftwareRelease Value="V1.2.0"/>
               </ModuleInfo>
               <VirtualSubmoduleList>
                  <VirtualSubmoduleItem ID="IDSM_%1" SubmoduleIdentNumber="0x%4" MayIssueProcessAlarm="true" FixedInSubslots="1">
                     <IOData>
                        <Input Consistency="All items consistency">
                           <DataItem DataType="Unsigned16" TextId="T_M%1_In1"/>
                           <DataItem DataType="Float32" TextId="T_M%1_In2"/>
                        </Input>
                        <Output Consistency="All items consistency">
                           <DataItem DataType="Unsigned16" TextId="T_M%1_Out"/>
                        </Output>
                     </IOData>
                     <RecordDataList>
                        <ParameterRecordDataItem Index="100" Length="8">
                           <Name TextId="T_M%1_Rec"/>
                           <Const ByteOffset="0" Data="0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00"/>
                           <Ref DataType="Bit" ByteOffset="0" BitOffset="0" DefaultValue="1" ValueItemTarget="VI_Enable" Changeable="true" Visible="true" TextId="T_M%1_P1"/>
                           <Ref DataType="BitArea" ByteOffset="0" BitOffset="1" BitLength="3" DefaultValue="2" ValueItemTarget="VI_Filter" Changeable="true" Visible="true" TextId="T_M%1_P2"/>
                           <Ref DataType="Unsigned8" ByteOffset="1" DefaultValue="0" AllowedValues="0..100" Changeable="true" Visible="true" TextId="T_M%1_P3"/>
                           <Ref DataType="Unsigned16" ByteOffset="2" DefaultValue="1000" AllowedValues="0..65535" Changeable="true" Visible="true" TextId="T_M%1_P4"/>
                           <Ref DataType="Integer16" ByteOffset="4" DefaultValue="-50" AllowedValues="-500..500" Changeable="true" Visible="true" TextId="T_M%1_P5"/>
                           <Ref DataType="Unsigned16" ByteOffset="6" DefaultValue="10" AllowedValues="1..3600" Changeable="true" Visible="true" TextId="T_M%1_P6"/>
                        </ParameterRecordDataItem>
                     </RecordDataList>
                     <ModuleInfo>
                        <Name TextId="T_M%1"/>
                        <InfoText TextId="T_M%1_Info"/>
                     </ModuleInfo>
                  </VirtualSubmoduleItem>
               </VirtualSubmoduleList>
            </ModuleItem>
)")
        .arg(type)
        .arg(0x1000 + type, 8, 16, QChar(u'0'))
        .arg(type % 4)
        .arg(0x2000 + type, 8, 16, QChar(u'0'))
        .toLatin1();
}

// The texts behind the ids that moduleItem refers to, twelve per type and so 576 for the 48 types.
// An id added there needs its line here.
QByteArray moduleTexts(int type)
{
    // The raw string needs its own delimiter because values such as "(scaled)" put a closing
    // bracket right before a quote, which would end a plain raw string. The bare percent sign in
    // "Smoothing (%)" survives arg, since no digit follows it.
    return QStringLiteral(R"text(               <Text TextId="T_M%1" Value="AI 2xU16 F32 module %1"/>
               <Text TextId="T_M%1_Info" Value="Analogue input module %1: two inputs and one output, 16 bit, 24 V DC"/>
               <Text TextId="T_M%1_In1" Value="Input %1.1"/>
               <Text TextId="T_M%1_In2" Value="Input %1.2 (scaled)"/>
               <Text TextId="T_M%1_Out" Value="Output %1.1"/>
               <Text TextId="T_M%1_Rec" Value="Parameters of module %1"/>
               <Text TextId="T_M%1_P1" Value="Channel enabled"/>
               <Text TextId="T_M%1_P2" Value="Input filter"/>
               <Text TextId="T_M%1_P3" Value="Smoothing (%)"/>
               <Text TextId="T_M%1_P4" Value="Measuring range end"/>
               <Text TextId="T_M%1_P5" Value="Zero offset"/>
               <Text TextId="T_M%1_P6" Value="Conversion time (ms)"/>
)text")
        .arg(type)
        .toLatin1();
}

} // namespace

// Takes no input and returns the same bytes on each call, so callers can write several copies
// under different names. Everything appended goes through toLatin1 or is plain ASCII, in keeping
// with the iso-8859-1 declaration.
QByteArray stationDescription()
{
    // The slot range 0..63 here, and the "63 module slots" in the texts below, are written out and
    // do not follow StationSlots; they must be changed together with it.
    QByteArray text = R"(<?xml version="1.0" encoding="iso-8859-1"?>
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\xsd\GSDML-DeviceProfile-V2.4.xsd">
   <ProfileHeader><ProfileIdentification>PROFINET Device Profile</ProfileIdentification></ProfileHeader>
   <ProfileBody>
      <DeviceIdentity VendorID="0x0493" DeviceID="0x0040">
         <InfoText TextId="T_Device"/>
         <VendorName Value="Brivex"/>
      </DeviceIdentity>
      <DeviceFunction>
         <Family MainFamily="I/O" ProductFamily="Modular Station"/>
      </DeviceFunction>
      <ApplicationProcess>
         <DeviceAccessPointList>
            <DeviceAccessPointItem ID="IDD_1" PNIO_Version="V2.4" PhysicalSlots="0..63" ModuleIdentNumber="0x00000001" MinDeviceInterval="32" ImplementationType="BX-STATION" DNS_CompatibleName="bx-station" FixedInSlots="0" ObjectUUID_LocalIndex="1" DeviceAccessSupported="false" MultipleWriteSupported="true" CheckDeviceID_Allowed="true" NameOfStationNotTransferable="false" LLDP_NoD_Supported="true" ResetToFactoryModes="1..2">
               <ModuleInfo>
                  <Name TextId="T_DAP"/>
                  <InfoText TextId="T_DAP_Info"/>
                  <VendorName Value="Brivex"/>
                  <OrderNumber Value="BX-ST64"/>
                  <HardwareRelease Value="A1.0"/>
                  <SoftwareRelease Value="V2.1.0"/>
               </ModuleInfo>
               <CertificationInfo ConformanceClass="B" ApplicationClass="" NetloadClass="II"/>
               <IOConfigData MaxInputLength="1440" MaxOutputLength="1440"/>
               <UseableModules>
)";
    // Type 0 becomes a reference to IDM_0, allowed in slots 1..63 and used in "1 49". The target
    // must equal the ID that moduleItem writes.
    for (int type = 0; type < ModuleTypes; ++type)
        text += QStringLiteral("                  <ModuleItemRef ModuleItemTarget=\"IDM_%1\" AllowedInSlots=\"1..%2\" "
                               "UsedInSlots=\"%3\"/>\n")
                    .arg(type)
                    .arg(ModuleSlots)
                    .arg(usedInSlots(type))
                    .toLatin1();
    // The access point's own submodules: the interface and two ports, whose subslot numbers 32768
    // to 32770 are the same values as their identification numbers 0x8000 to 0x8002.
    text += R"(               </UseableModules>
               <VirtualSubmoduleList>
                  <VirtualSubmoduleItem ID="IDS_1" SubmoduleIdentNumber="0x00000001" Writeable_IM_Records="1 2 3" MayIssueProcessAlarm="false">
                     <IOData/>
                     <ModuleInfo>
                        <Name TextId="T_DAP"/>
                        <InfoText TextId="T_DAP_Info"/>
                     </ModuleInfo>
                  </VirtualSubmoduleItem>
               </VirtualSubmoduleList>
               <SystemDefinedSubmoduleList>
                  <InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00008000" SubslotNumber="32768" TextId="T_Interface" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" PTP_BoundarySupported="true" DCP_BoundarySupported="true">
                     <ApplicationRelations StartupMode="Advanced">
                        <TimingProperties SendClock="8 16 32 64 128" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>
                     </ApplicationRelations>
                  </InterfaceSubmoduleItem>
                  <PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00008001" SubslotNumber="32769" TextId="T_Port1" MaxPortRxDelay="350" MaxPortTxDelay="160">
                     <MAUTypeList><MAUTypeItem Value="16"/><MAUTypeItem Value="5"/></MAUTypeList>
                  </PortSubmoduleItem>
                  <PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00008002" SubslotNumber="32770" TextId="T_Port2" MaxPortRxDelay="350" MaxPortTxDelay="160">
                     <MAUTypeList><MAUTypeItem Value="16"/><MAUTypeItem Value="5"/></MAUTypeList>
                  </PortSubmoduleItem>
               </SystemDefinedSubmoduleList>
            </DeviceAccessPointItem>
         </DeviceAccessPointList>
         <ModuleList>
)";
    // Must cover the same types as the references above, or a reference would point to a module
    // that is not in the list.
    for (int type = 0; type < ModuleTypes; ++type)
        text += moduleItem(type);
    // The value lists give names to the numbers of two module parameters: the filter's default of
    // 2 leads to T_Filter2 and so to "60 Hz". The T_DAP text has to stay "BX-ST64 station head",
    // as the benchmark names its device by that id and that text.
    text += R"(         </ModuleList>
         <ValueList>
            <ValueItem ID="VI_Enable">
               <Assignments>
                  <Assign Content="0" TextId="T_Off"/>
                  <Assign Content="1" TextId="T_On"/>
               </Assignments>
            </ValueItem>
            <ValueItem ID="VI_Filter">
               <Assignments>
                  <Assign Content="0" TextId="T_Filter0"/>
                  <Assign Content="1" TextId="T_Filter1"/>
                  <Assign Content="2" TextId="T_Filter2"/>
                  <Assign Content="3" TextId="T_Filter3"/>
               </Assignments>
            </ValueItem>
         </ValueList>
         <CategoryList>
            <CategoryItem ID="T_Cat0" TextId="T_Cat0"/>
            <CategoryItem ID="T_Cat1" TextId="T_Cat1"/>
            <CategoryItem ID="T_Cat2" TextId="T_Cat2"/>
            <CategoryItem ID="T_Cat3" TextId="T_Cat3"/>
         </CategoryList>
         <ExternalTextList>
            <PrimaryLanguage>
               <Text TextId="T_Device" Value="Modular I/O station with 63 module slots"/>
               <Text TextId="T_DAP" Value="BX-ST64 station head"/>
               <Text TextId="T_DAP_Info" Value="Station head with two ports, 63 module slots"/>
               <Text TextId="T_Interface" Value="X1"/>
               <Text TextId="T_Port1" Value="X1 P1"/>
               <Text TextId="T_Port2" Value="X1 P2"/>
               <Text TextId="T_Off" Value="Off"/>
               <Text TextId="T_On" Value="On"/>
               <Text TextId="T_Filter0" Value="No filter"/>
               <Text TextId="T_Filter1" Value="50 Hz"/>
               <Text TextId="T_Filter2" Value="60 Hz"/>
               <Text TextId="T_Filter3" Value="50 and 60 Hz"/>
               <Text TextId="T_Cat0" Value="Analogue inputs"/>
               <Text TextId="T_Cat1" Value="Analogue outputs"/>
               <Text TextId="T_Cat2" Value="Digital inputs"/>
               <Text TextId="T_Cat3" Value="Digital outputs"/>
)";
    // The module texts go inside the primary language element, which the block after this loop
    // closes.
    for (int type = 0; type < ModuleTypes; ++type)
        text += moduleTexts(type);
    text += R"(            </PrimaryLanguage>
         </ExternalTextList>
      </ApplicationProcess>
   </ProfileBody>
</ISO15745Profile>
)";
    return text;
}

// Expects the folder to exist, since opening a file does not create one. On false, the files
// written before the failure stay there; a count of 0 writes nothing and returns true.
bool writeCatalogue(const QString &folder, int count)
{
    // Each source is read once and held whole in memory, however many files are written from it.
    std::vector<std::pair<QString, QByteArray>> sources;
    // Searches subfolders too. The iterator promises no sorted order, so which source comes first
    // can differ between machines.
    QDirIterator it(
        QStringLiteral(TESSARAN_GSDML_CORPUS), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is passed over. The complete base name cuts only at the
        // last dot, so the "V2.4" in a name is kept whole.
        if (file.open(QIODevice::ReadOnly))
            sources.emplace_back(QFileInfo(file).completeBaseName(), file.readAll());
    }
    // Besides giving the catalogue some content, this keeps the remainder below from dividing by
    // zero.
    if (sources.empty())
        sources.emplace_back(QStringLiteral("GSDML-V2.4-Brivex-Station"), stationDescription());
    // The running number makes each name unique even when a source is used again; with the station
    // as the only source, 200 files end in -000 to -199.
    for (int i = 0; i < count; ++i) {
        // Goes round the sources in turn: with 3 of them, file 4 takes source 1. With more sources
        // than files, the later ones are left out.
        const auto &[stem, bytes] = sources[std::size_t(i) % sources.size()];
        // The files are written, not copied, so that none keeps the corpus's read-only mark.
        QFile file(QDir(folder).filePath(QStringLiteral("%1-%2.xml").arg(stem).arg(i, 3, 10, QChar(u'0'))));
        // write returns the number of bytes taken or -1, so comparing with the size catches a
        // short write as well as an error.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}
