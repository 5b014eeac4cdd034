<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Ordine</name>
    <message numerus="yes">
        <location filename="../src/orders/Ordine.cpp" line="+146"/>
        <source>%n lines differ from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</source>
        <translation>
            <numerusform>%n line differs from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</numerusform>
            <numerusform>%n lines differ from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+27"/>
        <source>%n lines of the order differ from the price list (%1 no longer in it, %2 with another description or net price): they are marked in the order. Send the order as it stands?</source>
        <translation>
            <numerusform>%n line of the order differs from the price list (%1 no longer in it, %2 with another description or net price): it is marked in the order. Send the order as it stands?</numerusform>
            <numerusform>%n lines of the order differ from the price list (%1 no longer in it, %2 with another description or net price): they are marked in the order. Send the order as it stands?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Ordine_Rapido</name>
    <message numerus="yes">
        <location filename="../src/orders/ui/Dialogo_Ordine_Rapido.cpp" line="+402"/>
        <source>%Ln lines added to the order.</source>
        <translation>
            <numerusform>%Ln line added to the order.</numerusform>
            <numerusform>%Ln lines added to the order.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+61"/>
        <source>%Ln lines to add</source>
        <translation>
            <numerusform>%Ln line to add</numerusform>
            <numerusform>%Ln lines to add</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln that cannot be added</source>
        <translation>
            <numerusform>%Ln that cannot be added</numerusform>
            <numerusform>%Ln that cannot be added</numerusform>
        </translation>
    </message>
</context>
</TS>
