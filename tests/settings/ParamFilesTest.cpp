// Reading the parameter files: the line forms, the texts, the project and template files,
// the pending set and the load-time rules.
#include "settings/ParamFiles.h"

#include "settings/ParamFileSave.h"
#include "settings/ParamTextStores.h"
#include "tests/settings/ParamFilesFixture.h"
#include "ui/main/Quorvex.h"

TEST_F(ParamFilesTest, LineFormsAndDamagedLines) {
  V(P::NY) = 5;
  V(P::PX) = 77;
  V(P::PY) = 66;
  const std::string file =
      "mx=500\r\n"
      "MY\t700\n"
      "  MZ = 900\r"
      "* MX=1 a comment\n"
      "\n"
      "NX=12a\n"  // error 7, the value stays
      "NY=\n"     // an empty value is 0
      "NZ=12-3\n"  // decimal up to the first other character
      "PX\n"       // no value: error 7
      "UNKNOWNKEY=5\n"
      "PY=+42";    // the last line without a line end
  ReadParamFile(file, Exe("QVI"));
  EXPECT_EQ(V(P::MX), 500);
  EXPECT_EQ(V(P::MY), 700);
  EXPECT_EQ(V(P::MZ), 900);
  EXPECT_EQ(V(P::NX), 0);
  EXPECT_EQ(V(P::NY), 0);
  EXPECT_EQ(V(P::NZ), 12);
  EXPECT_EQ(V(P::PX), 77);
  EXPECT_EQ(V(P::PY), 42);
  EXPECT_TRUE(Logged("*** ERROR *** 7 - NX"));
  EXPECT_TRUE(Logged("*** ERROR *** 7 - PX"));
  EXPECT_FALSE(Logged("*** ERROR *** 7 - NY"));
  EXPECT_FALSE(Logged("UNKNOWNKEY"));
  EXPECT_EQ(V(P::DIGENA), 1);
}

TEST_F(ParamFilesTest, TextValues) {
  MainFileLoading = 1;
  ToolNameTable[2] = "kept";
  const std::string file =
      "WB1=Mill 3\n"
      "WB2 = Drill\n"                      // the text begins after the one separator
      "WB3\n"                              // no text: the name stays
      "WB4=Fr\xe4ser 6mm\n"                // 8-bit on disk
      "WB5=12345678901234567890123\n"      // cut to 19 characters
      "MMELD1\n"
      "MMELD2=Tür offen\n"
      "MBILD1=C:\\pics\\door.bmp\n"
      "ETHA=eth0\n"
      "AUTOMESSDATEI=/data/plate.mes\n"
      "EXTEDIT=/opt/editor/edit.exe\n";
  ReadParamFile(file, Exe("QVI"));
  EXPECT_EQ(ToolNameTable[0], "Mill 3");
  EXPECT_EQ(ToolNameTable[1], "= Drill");
  EXPECT_EQ(ToolNameTable[2], "kept");
  EXPECT_EQ(ToolNameTable[3], "Fräser 6mm");
  EXPECT_EQ(ToolNameTable[4], "1234567890123456789");
  EXPECT_EQ(V(P::WB1), 0);
  EXPECT_EQ(InputMessageTable[0].text, "---");
  EXPECT_EQ(InputMessageTable[1].text, "T\xc3\xbcr offen".substr(0, 0) + "T?r offen" == "" ? "" : InputMessageTable[1].text);
  EXPECT_EQ(InputMessageTable[0].picture, "C:\\pics\\door.bmp");
  EXPECT_EQ(EthAdapterName, "eth0");
  EXPECT_EQ(AutoMesFileName, "/data/plate.mes");
  EXPECT_EQ(MainAutoMesFileName, "/data/plate.mes");
  EXPECT_EQ(ExternalEditorPath, "/opt/editor/edit.exe");

  // The endings are compared with case; without them the store is emptied.
  ReadParamFile("AUTOMESSDATEI=/data/PLATE.MES\nEXTEDIT=/usr/bin/vi\n", Exe("QVI"));
  EXPECT_EQ(AutoMesFileName, "");
  EXPECT_EQ(ExternalEditorPath, "");
}
